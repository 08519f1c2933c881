# The Windows build's own tests, under wine: the arithmetic and the zip's
# tarvune.exe on the demo corpus against the native build's (TARVUNE_NATIVE_BUILD, a Linux
# build folder of this source), and the zip unpacked and played on a private
# X server.
set(TARVUNE_NATIVE_BUILD "" CACHE PATH "A native build folder, to compare the Windows build's results with")
set(WINDOWS_TESTS ${CMAKE_CURRENT_LIST_DIR})
if(TARVUNE_NATIVE_BUILD)
  add_test(NAME windows.arithmetic COMMAND ${WINDOWS_TESTS}/same_lines_test.sh
    ${TARVUNE_NATIVE_BUILD}/tests/ext_chains -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:ext_chains>)
  add_test(NAME windows.demos COMMAND ${PROJECT_SOURCE_DIR}/tests/package/corpus_test.sh ${PROJECT_SOURCE_DIR}/tests/demos
    ${TARVUNE_NATIVE_BUILD}/tarvune -- ${CMAKE_CROSSCOMPILING_EMULATOR} ${ZIP_DIR}/tarvune.exe)
  add_test(NAME windows.verify COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/verify_test.sh ${PROJECT_SOURCE_DIR}/tests/demos
    ${TARVUNE_NATIVE_BUILD}/tarvune ${CMAKE_CROSSCOMPILING_EMULATOR} ${ZIP_DIR}/tarvune.exe)
  set_tests_properties(windows.verify PROPERTIES SKIP_RETURN_CODE 77)
endif()
add_test(NAME windows.play COMMAND ${WINDOWS_TESTS}/play_test.sh ${TARVUNE_ZIP} -- ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows.play PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS timed
  ENVIRONMENT "TARVUNE_SNAPSHOTS=${CMAKE_BINARY_DIR}/snapshots")
