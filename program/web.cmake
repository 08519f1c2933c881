# The page: a static folder that any web server can host (index.html, the
# page script, tarvune.js, tarvune.wasm and tarvune.data; replay.* for tests). The two fonts come
# from Debian's packages at build time and are packed into the page's file
# system (tarvune.data); their licences go beside them, in licences/.
set(PAGE ${CMAKE_BINARY_DIR}/page)
set(FONTS ${CMAKE_BINARY_DIR}/fonts)
include(${PROJECT_SOURCE_DIR}/data/fonts.cmake)

add_custom_command(OUTPUT ${FONTS}/Uni2-VGA8.psf ${FONTS}/gothiceng.jhf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FONTS}
  COMMAND sh -c "gzip -dc '${TARVUNE_BITMAP_FONT}' > '${FONTS}/Uni2-VGA8.psf'"
  COMMAND ${CMAKE_COMMAND} -E copy ${TARVUNE_STROKE_FONT} ${FONTS}/gothiceng.jhf
  DEPENDS ${TARVUNE_BITMAP_FONT} ${TARVUNE_STROKE_FONT}
  VERBATIM)

# The page's help lists the keys from the program's tables: tarvune_manual,
# run by Node.js, fills them into index.html.
find_program(NODE node REQUIRED)
target_link_options(tarvune_manual PRIVATE -sENVIRONMENT=node -sNODERAWFS -sSINGLE_FILE)
set(PAGE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/../platform/web/page)
add_custom_command(OUTPUT ${PAGE}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAGE}
  COMMAND ${NODE} $<TARGET_FILE:tarvune_manual> ${PAGE_SOURCE}/index.html ${PAGE}/index.html
  DEPENDS tarvune_manual ${PAGE_SOURCE}/index.html
  COMMENT "Writing the page's help")

set(PAGE_FILES)
foreach(name page.js scores.js fit.js press.js touch.js gamepad.js)
  list(APPEND PAGE_FILES ${PAGE_SOURCE}/${name})
endforeach()
set(PAGE_COPIES ${PAGE}/index.html)
foreach(file ${PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${PAGE}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${PAGE}/${name} DEPENDS ${file})
  list(APPEND PAGE_COPIES ${PAGE}/${name})
endforeach()
set(LICENCES ${PAGE}/licences/console-setup-linux.txt ${PAGE}/licences/console-setup-linux-fonts.txt
  ${PAGE}/licences/hershey-fonts-data.txt)
add_custom_command(OUTPUT ${LICENCES}
  COMMAND ${CMAKE_COMMAND} -E copy ${BITMAP_LICENCE} ${PAGE}/licences/console-setup-linux.txt
  COMMAND sh -c "gzip -dc '${BITMAP_FONT_LICENCE}' > '${PAGE}/licences/console-setup-linux-fonts.txt'"
  COMMAND ${CMAKE_COMMAND} -E copy ${STROKE_LICENCE} ${PAGE}/licences/hershey-fonts-data.txt
  DEPENDS ${BITMAP_LICENCE} ${BITMAP_FONT_LICENCE} ${STROKE_LICENCE}
  VERBATIM)
add_custom_target(tarvune_page_files ALL DEPENDS ${PAGE_COPIES} ${LICENCES}
  ${FONTS}/Uni2-VGA8.psf ${FONTS}/gothiceng.jhf)

# page_program(target source output libraries...): one WebAssembly program
# of the page, with the fonts in its own data file. Both programs export
# createTarvune, so that a test may serve the replay in the game's place.
function(page_program target source output)
  add_executable(${target} ${source})
  tarvune_layer(${target} PROGRAM)
  target_link_libraries(${target} PRIVATE tarvune_game tarvune_web_backend ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE}
    LINK_DEPENDS "${FONTS}/Uni2-VGA8.psf;${FONTS}/gothiceng.jhf")
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sINITIAL_MEMORY=64MB
    -sMODULARIZE -sEXPORT_NAME=createTarvune -sENVIRONMENT=web
    --preload-file ${FONTS}@/fonts)
  add_dependencies(${target} tarvune_page_files)
endfunction()

# The game, what players load; and the replay of a demo, which only the
# page's test loads (replay.js, replay.wasm, replay.data).
page_program(tarvune_page web_main.cpp tarvune tarvune_scores)
target_compile_definitions(tarvune_page PRIVATE TARVUNE_VERSION="${PROJECT_VERSION}")
page_program(tarvune_page_replay web_replay.cpp replay tarvune_demo)
