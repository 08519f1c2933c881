# GoogleTest for the Windows build, compiled from Debian's googletest sources
# (which name their targets GTest::gtest and GTest::gtest_main too).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The few POSIX calls of the shared tests.
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/posix.h)
