# licence_commands(DIR name=file...): sets COPY_LICENCES, the commands that
# copy each file into DIR as name.txt, and LICENCE_FILES, the files (for a
# command's DEPENDS).
function(licence_commands dir)
  set(commands)
  set(files)
  foreach(entry ${ARGN})
    string(REGEX MATCH "^[^=]+" name "${entry}")
    string(REGEX REPLACE "^[^=]+=" "" file "${entry}")
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}.txt)
    list(APPEND files ${file})
  endforeach()
  set(COPY_LICENCES ${commands} PARENT_SCOPE)
  set(LICENCE_FILES ${files} PARENT_SCOPE)
endfunction()
