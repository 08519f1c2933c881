# The PortMaster port, tarvune-VERSION-portmaster-aarch64.zip: the launch
# script "Tarvune I.sh" beside the folder tarvune/, which holds the game
# (stripped), port.json, the two fonts and the licences of everything linked
# in. SDL2 and the C library are the firmware's. packaging/zip.sh packs it,
# stamped with SOURCE_DATE_EPOCH where it is set (the last commit's time,
# from tarvune.sh), so that one build gives one zip.
include(${PROJECT_SOURCE_DIR}/data/fonts.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/licences.cmake)
set(PORT_NAME tarvune-${PROJECT_VERSION}-portmaster-aarch64)
set(PORT_DIR ${PROJECT_BINARY_DIR}/port)
set(GAME_DIR ${PORT_DIR}/tarvune)
set(TARVUNE_PORT_ZIP ${PROJECT_BINARY_DIR}/${PORT_NAME}.zip)
set(LAUNCH_SCRIPT "${PROJECT_SOURCE_DIR}/packaging/portmaster/Tarvune I.sh")
configure_file(${PROJECT_SOURCE_DIR}/packaging/portmaster/port.json.in ${GAME_DIR}/port.json @ONLY)

# name=file: what goes into licences/, as name.txt.
set(LICENCES
  tarvune=${PROJECT_SOURCE_DIR}/LICENSE
  zlib=${CMAKE_SYSROOT}/usr/share/doc/zlib1g/copyright
  gcc-runtime=${CMAKE_SYSROOT}/usr/share/doc/gcc-10-base/copyright
  console-setup-linux=${BITMAP_LICENCE}
  hershey-fonts-data=${STROKE_LICENCE})
licence_commands(${GAME_DIR}/licences ${LICENCES})
string(TIMESTAMP PORT_EPOCH "%s" UTC)  # SOURCE_DATE_EPOCH where set

add_custom_command(OUTPUT ${TARVUNE_PORT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/licences
  COMMAND ${CMAKE_STRIP} -o ${GAME_DIR}/tarvune $<TARGET_FILE:tarvune>
  COMMAND ${CMAKE_COMMAND} -E copy ${LAUNCH_SCRIPT} ${PORT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${TARVUNE_BITMAP_FONT} ${TARVUNE_STROKE_FONT} ${GAME_DIR}
  ${COPY_LICENCES}
  COMMAND sh -c "gzip -dc '${BITMAP_FONT_LICENCE}' > '${GAME_DIR}/licences/console-setup-linux-fonts.txt'"
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/zip.sh ${PORT_DIR} ${TARVUNE_PORT_ZIP} ${PORT_EPOCH} --programs
  DEPENDS tarvune ${PROJECT_SOURCE_DIR}/packaging/zip.sh ${GAME_DIR}/port.json ${LAUNCH_SCRIPT} ${TARVUNE_BITMAP_FONT} ${TARVUNE_STROKE_FONT}
    ${LICENCE_FILES} ${BITMAP_FONT_LICENCE}
  COMMENT "Packing ${PORT_NAME}.zip"
  VERBATIM)
add_custom_target(tarvune_port ALL DEPENDS ${TARVUNE_PORT_ZIP})
