# The page: a static folder that any web server can host (index.html, the
# page's scripts, tarvune.js, tarvune.wasm and tarvune.data, the prover's
# prover.js, prover.wasm and prover.data, the manifest,
# icons and service worker; the tests' replay.* are in replay/). The two fonts come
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
foreach(name page.js scores.js prove.js storage.js notice.js settings.js fit.js press.js touch.js gamepad.js offline.js manifest.webmanifest)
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

# The icons, drawn by the icon program run by Node.js: the favicon and the
# two an installed page is shown with.
add_executable(tarvune_page_icon tools/icon.cpp tools/ico.cpp)
tarvune_layer(tarvune_page_icon PROGRAM)
target_compile_definitions(tarvune_page_icon PRIVATE TARVUNE_APP_ID="${TARVUNE_APP_ID}")
target_link_libraries(tarvune_page_icon PRIVATE tarvune_game tarvune_headless)
target_link_options(tarvune_page_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS -sSINGLE_FILE)
set(ICONS ${CMAKE_BINARY_DIR}/icons)
set(PAGE_ICONS ${PAGE}/icon-32.png ${PAGE}/icon-192.png ${PAGE}/icon-512.png)
add_custom_command(OUTPUT ${PAGE_ICONS}
  COMMAND ${NODE} $<TARGET_FILE:tarvune_page_icon> --font ${FONTS}/Uni2-VGA8.psf ${ICONS}
  COMMAND ${CMAKE_COMMAND} -E copy ${ICONS}/32x32/apps/${TARVUNE_APP_ID}.png ${PAGE}/icon-32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ICONS}/192x192/apps/${TARVUNE_APP_ID}.png ${PAGE}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ICONS}/512x512/apps/${TARVUNE_APP_ID}.png ${PAGE}/icon-512.png
  DEPENDS tarvune_page_icon ${FONTS}/Uni2-VGA8.psf
  COMMENT "Drawing the page's icons")

add_custom_target(tarvune_page_files ALL DEPENDS ${PAGE_COPIES} ${LICENCES} ${PAGE_ICONS}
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
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH
    -sMODULARIZE -sEXPORT_NAME=createTarvune -sENVIRONMENT=web
    --preload-file ${FONTS}@/fonts)
  add_dependencies(${target} tarvune_page_files)
endfunction()

# The data package of `target`'s script named after the data, not at random:
# one build, one page byte for byte.
function(steady_package_id target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/steady_package_id.sh $<TARGET_FILE:${target}>
      $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.data
    VERBATIM)
endfunction()

# The game, what players load; and the replay of a demo, which only the
# page's test loads (replay.js, replay.wasm, replay.data).
page_program(tarvune_page web_main.cpp tarvune tarvune_host tarvune_scores tarvune_lookout)
target_sources(tarvune_page PRIVATE web_proof.cpp)
target_compile_definitions(tarvune_page PRIVATE TARVUNE_VERSION="${PROJECT_VERSION}")
steady_package_id(tarvune_page)

# The prover, which the page's worker (prove.js) runs: every proof, off the
# page's main thread. It never waits, so it needs no Asyncify; its heap
# grows to what the largest demo a reader accepts needs.
add_executable(tarvune_prover web_prove.cpp web_proof.cpp)
tarvune_layer(tarvune_prover PROGRAM)
target_link_libraries(tarvune_prover PRIVATE tarvune_scores)
set_target_properties(tarvune_prover PROPERTIES OUTPUT_NAME prover SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE}
  LINK_DEPENDS "${FONTS}/Uni2-VGA8.psf;${FONTS}/gothiceng.jhf")
target_link_options(tarvune_prover PRIVATE
  -sALLOW_MEMORY_GROWTH -sMODULARIZE -sEXPORT_NAME=createProver -sENVIRONMENT=worker
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tarvune_hand_demo,_tarvune_judge,_tarvune_prove,_tarvune_verify
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  --preload-file ${FONTS}@/fonts)
add_dependencies(tarvune_prover tarvune_page_files)
steady_package_id(tarvune_prover)
# The page's own keys (keymap.js, keymap.wasm): the window's key map, which
# the settings panel and the page's key handler ask; no waits, no files.
add_executable(tarvune_keymap web_keys.cpp)
tarvune_layer(tarvune_keymap PROGRAM)
target_link_libraries(tarvune_keymap PRIVATE tarvune_web_backend)
set_target_properties(tarvune_keymap PROPERTIES OUTPUT_NAME keymap SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(tarvune_keymap PRIVATE
  -sMODULARIZE -sEXPORT_NAME=createKeyMap -sENVIRONMENT=web -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_tarvune_keys_clear,_tarvune_keys_add,_tarvune_keys_check,_tarvune_keys_text,_tarvune_keys_of,_tarvune_keys_name
  -sEXPORTED_RUNTIME_METHODS=ccall)
page_program(tarvune_page_replay web_replay.cpp replay tarvune_demo)
# Apart from the page a host publishes.
set_target_properties(tarvune_page_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/replay)

# The service worker, last: its cache lists every file players load, and is
# named after them.
set(PUBLISHED ${PAGE_COPIES} ${LICENCES} ${PAGE_ICONS} ${PAGE}/tarvune.js ${PAGE}/tarvune.wasm ${PAGE}/tarvune.data
  ${PAGE}/prover.js ${PAGE}/prover.wasm ${PAGE}/prover.data ${PAGE}/keymap.js ${PAGE}/keymap.wasm)
set(PUBLISHED_NAMES)
foreach(file ${PUBLISHED})
  file(RELATIVE_PATH name ${PAGE} ${file})
  list(APPEND PUBLISHED_NAMES ${name})
endforeach()
string(REPLACE ";" "," PUBLISHED_NAMES "${PUBLISHED_NAMES}")
add_custom_command(OUTPUT ${PAGE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${PAGE} -DFILES=${PUBLISHED_NAMES} -DTEMPLATE=${PAGE_SOURCE}/sw.js.in
    -P ${CMAKE_CURRENT_SOURCE_DIR}/web_offline.cmake
  DEPENDS ${PAGE_COPIES} ${LICENCES} ${PAGE_ICONS} tarvune_page tarvune_prover tarvune_keymap ${PAGE}/tarvune.js ${PAGE_SOURCE}/sw.js.in
    ${CMAKE_CURRENT_SOURCE_DIR}/web_offline.cmake
  COMMENT "Writing the page's service worker")
add_custom_target(tarvune_page_offline ALL DEPENDS ${PAGE}/sw.js)
