# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, which the C++ standard library's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVUNE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVUNE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVUNE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVUNE_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVUNE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Libraries linked in: the program needs none but the system's DLLs.
set(ZLIB_USE_STATIC_LIBS ON)
