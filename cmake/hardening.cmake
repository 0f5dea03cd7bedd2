# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all on Debian 12): fortified C library calls, a stack
# protector, format strings checked, full RELRO with every symbol bound at
# start. Position-independent executables are the Debian compilers' own
# default, and the package test's lintian run checks all of it in the
# programs as shipped. Fortifying needs the optimiser, and it would hide
# calls from AddressSanitizer, so the sanitizer and fuzz builds go without.
option(TARVO_HARDENING "Build with Debian's hardening flags" ON)
if(TARVO_HARDENING AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  if(NOT TARVO_SANITIZE AND NOT TARVO_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
