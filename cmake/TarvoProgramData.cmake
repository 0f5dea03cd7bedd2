# tarvo_add_program_data(<target>): puts the toolkit's icons and sample
# themes (ICONS, THEMES) beside the program <target> when it is built, so
# that its drive C: (the program's own directory, where it was built) has
# what the dialogs show and what its configuration may name. Files already
# there are kept: a theme the program saved is never replaced.
#
# The data comes from this project's build (in its tree, or added with
# add_subdirectory) or from the installed package's data directory.
function(tarvo_add_program_data target)
  if(EMSCRIPTEN)
    # A page ships the data in its file package (web/CMakeLists.txt).
    return()
  endif()
  get_property(data GLOBAL PROPERTY TARVO_DATA_DIR)
  get_property(makers GLOBAL PROPERTY TARVO_DATA_TARGETS)
  if(NOT data)
    message(FATAL_ERROR "tarvo_add_program_data: the Tarvo package says nowhere where its data lies")
  endif()
  if(makers)
    add_dependencies(${target} ${makers})
  elseif(NOT IS_DIRECTORY ${data}/ICONS)
    message(WARNING "tarvo_add_program_data: ${data} holds no ICONS (install the programs' package, tarvo); "
                    "${target} runs without the dialogs' icons")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFROM=${data} -DTO=$<TARGET_FILE_DIR:${target}> -DTAG=${target}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TarvoCopyData.cmake
    VERBATIM)
endfunction()
