# cmake -DFROM=<data dir> -DTO=<program dir> -DTAG=<target> -P TarvoCopyData.cmake
# Copies the files of FROM/ICONS and FROM/THEMES into TO that TO lacks.
# Programs built side by side (a program and its test) may copy into one
# directory at once: each file goes to a temporary name of the target's own
# and then takes its place only if the name is still free, so neither copy
# sees the other's half-written file, and a file already there (a theme the
# program saved) is never replaced.
foreach(dir ICONS THEMES)
  file(GLOB files LIST_DIRECTORIES false ${FROM}/${dir}/*)
  file(MAKE_DIRECTORY ${TO}/${dir})
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    set(target ${TO}/${dir}/${name})
    if(NOT EXISTS ${target})
      set(temporary ${TO}/${dir}/.${name}.${TAG}.tmp)
      file(COPY_FILE ${file} ${temporary})
      # A name taken meanwhile is no failure (RESULT); NO_REPLACE may link
      # the new name and keep the old one, which goes either way.
      file(RENAME ${temporary} ${target} RESULT taken NO_REPLACE)
      file(REMOVE ${temporary})
    endif()
  endforeach()
endforeach()
