# What a Debian package of the project carries besides the installed
# files: the maintainer's address; in each package's own
# /usr/share/doc/<package> the copyright and a changelog.Debian.gz; the
# package's lintian overrides, each with its reason; manual pages
# compressed.

set(TARVO_PACKAGE_MAINTAINER "Tarvo UI Library authors <maintainers@tarvo.example.org>"
    CACHE STRING "Name and address of whoever builds and publishes the Debian packages")
# The packages' revision: their version is the project's with it, 2.0-1.
set(TARVO_PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the packages")

find_program(TARVO_GZIP gzip REQUIRED)
# The date of the changelog's one entry; SOURCE_DATE_EPOCH, when set,
# makes the packages reproducible.
string(TIMESTAMP tarvo_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)

# After cmake_parse_arguments: `component` holds the install rules' COMPONENT
# option when the caller named one.
macro(tarvo_component_option)
  set(component)
  if(arg_COMPONENT)
    set(component COMPONENT ${arg_COMPONENT})
  endif()
endmacro()

# Installs the copyright, changelog and lintian overrides of one binary
# package, into the component given (or the default one).
# Usage: tarvo_debian_documents(PACKAGE [COMPONENT component])
function(tarvo_debian_documents package)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  tarvo_component_option()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/debian/${package})
  set(version ${PROJECT_VERSION}-${TARVO_PACKAGE_RELEASE})
  file(WRITE ${dir}/changelog.Debian
       "${package} (${version}) unstable; urgency=medium\n\n"
       "  * Built with CPack from the project's sources, version ${PROJECT_VERSION}.\n\n"
       " -- ${TARVO_PACKAGE_MAINTAINER}  ${tarvo_package_date}\n")
  # gzip -n: no name or time stamp in the file, as Debian wants.
  add_custom_command(OUTPUT ${dir}/changelog.Debian.gz
    COMMAND ${TARVO_GZIP} -9nkf changelog.Debian
    DEPENDS ${dir}/changelog.Debian
    WORKING_DIRECTORY ${dir}
    COMMENT "Debian changelog of ${package}"
    VERBATIM)
  add_custom_target(debian-changelog-${package} ALL DEPENDS ${dir}/changelog.Debian.gz)
  install(FILES ${dir}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} ${component})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          RENAME copyright ${component})
  file(WRITE ${dir}/lintian-overrides
       "# Built from the project's own sources, not uploaded to Debian: there is\n"
       "# no request-for-packaging bug for the first changelog entry to close.\n"
       "${package}: initial-upload-closes-no-bugs\n")
  install(FILES ${dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${package} ${component})
endfunction()

# Installs manual pages compressed, as Debian wants them.
# Usage: tarvo_manual_pages(SECTION page-source... [COMPONENT component])
function(tarvo_manual_pages section)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  tarvo_component_option()
  set(pages)
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(name ${source} NAME)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
      COMMAND ${TARVO_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
      DEPENDS ${source}
      COMMENT "Manual page ${name}"
      VERBATIM)
    list(APPEND pages ${page})
  endforeach()
  add_custom_target(manual-pages-${section} ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} ${component})
endfunction()
