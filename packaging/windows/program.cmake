# tarvune.exe: a program of the desktop (no console window of its own), with
# its icon, version and manifest among its resources.
set_target_properties(tarvune PROPERTIES WIN32_EXECUTABLE ON)
string(REPLACE "." "," TARVUNE_VERSION_COMMAS "${PROJECT_VERSION}")
set(TARVUNE_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/tarvune.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tarvune.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tarvune.rc @ONLY)
target_sources(tarvune PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tarvune.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tarvune.rc PROPERTIES
  OBJECT_DEPENDS "${TARVUNE_ICO};${TARVUNE_MANIFEST}")
