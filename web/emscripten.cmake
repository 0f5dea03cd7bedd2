# Settings of the emscripten build (emcmake cmake): the pages and the test
# suite under node. Included by the top-level CMakeLists.txt before any
# target is made.

# The program ends by unwinding with an exception, so every object file
# takes part in C++ exception handling.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the build puts the site (web/CMakeLists.txt), which the page tests
# serve.
set(TARVO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The icons and sample themes are built by the tools of a native build of
# this project (the tools read and write PNG files, which this build cannot).
set(TARVO_HOST_BUILD_DIR "" CACHE PATH "A native build directory of this project that holds tarvo-icon and tarvo-theme")
if(NOT EXISTS "${TARVO_HOST_BUILD_DIR}/tarvo-icon" OR NOT EXISTS "${TARVO_HOST_BUILD_DIR}/tarvo-theme")
  message(FATAL_ERROR "TARVO_HOST_BUILD_DIR must name a native build with tarvo-icon and tarvo-theme built "
                      "(scripts/web-build.sh makes one)")
endif()

# Test programs run under node. Node 18 and later fetch the .wasm with a
# fetch() that cannot read files unless told not to.
find_program(TARVO_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${TARVO_NODE} --no-experimental-fetch -e ""
                RESULT_VARIABLE TARVO_NODE_FETCH_FLAG OUTPUT_QUIET ERROR_QUIET)
if(TARVO_NODE_FETCH_FLAG EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVO_NODE} --no-experimental-fetch)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVO_NODE})
endif()

# Google Test from the sources Debian ships with libgtest-dev.
if(TARVO_BUILD_TESTS)
  set(TARVO_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "Google Test's sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its build names its targets GTest::gtest and GTest::gtest_main.
  add_subdirectory(${TARVO_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
