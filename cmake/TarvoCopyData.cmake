# cmake -DFROM=<data dir> -DTO=<program dir> -P TarvoCopyData.cmake
# Copies the files of FROM/ICONS and FROM/THEMES into TO that TO lacks.
foreach(dir ICONS THEMES)
  file(GLOB files LIST_DIRECTORIES false ${FROM}/${dir}/*)
  file(MAKE_DIRECTORY ${TO}/${dir})
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(NOT EXISTS ${TO}/${dir}/${name})
      file(COPY ${file} DESTINATION ${TO}/${dir})
    endif()
  endforeach()
endforeach()
