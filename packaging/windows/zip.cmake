# tarvune-VERSION-windows-x64.zip: tarvune.exe with the two fonts beside it,
# the licences of everything inside and a read-me, in one folder that runs
# wherever it is unpacked.
include(${PROJECT_SOURCE_DIR}/data/fonts.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/licences.cmake)
set(TARVUNE_SDL2_LICENCE "" CACHE FILEPATH "The licence of the SDL2 linked in (its Debian copyright file)")
set(ZIP_NAME tarvune-${PROJECT_VERSION}-windows-x64)
set(ZIP_DIR ${PROJECT_BINARY_DIR}/${ZIP_NAME})
set(TARVUNE_ZIP ${PROJECT_BINARY_DIR}/${ZIP_NAME}.zip)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${ZIP_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)

# name=file: what goes into licences/, as name.txt.
set(LICENCES
  tarvune=${PROJECT_SOURCE_DIR}/LICENSE
  SDL2=${TARVUNE_SDL2_LICENCE}
  zlib=/usr/share/doc/libz-mingw-w64-dev/copyright
  mingw-w64-runtime=/usr/share/doc/mingw-w64-x86-64-dev/copyright
  gcc-runtime=/usr/share/doc/gcc-mingw-w64-base/copyright
  console-setup-linux=${BITMAP_LICENCE}
  hershey-fonts-data=${STROKE_LICENCE})
licence_commands(${ZIP_DIR}/licences ${LICENCES})

add_custom_command(OUTPUT ${TARVUNE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_DIR}/licences
  COMMAND ${CMAKE_STRIP} -o ${ZIP_DIR}/tarvune.exe $<TARGET_FILE:tarvune>
  COMMAND ${CMAKE_COMMAND} -E copy ${TARVUNE_BITMAP_FONT} ${TARVUNE_STROKE_FONT} ${ZIP_DIR}
  ${COPY_LICENCES}
  COMMAND sh -c "gzip -dc '${BITMAP_FONT_LICENCE}' > '${ZIP_DIR}/licences/console-setup-linux-fonts.txt'"
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TARVUNE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TARVUNE_ZIP} --format=zip ${ZIP_NAME}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  DEPENDS tarvune ${ZIP_DIR}/README.txt ${TARVUNE_BITMAP_FONT} ${TARVUNE_STROKE_FONT} ${LICENCE_FILES}
    ${BITMAP_FONT_LICENCE}
  COMMENT "Packing ${ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(tarvune_zip ALL DEPENDS ${TARVUNE_ZIP})
