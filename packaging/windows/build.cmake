# The Windows build: one tarvune.exe needing only the system's own DLLs, its
# programs run under wine where they are built on Linux.
# Windows 10 and later; localtime_r and its kin, as POSIX names them; the
# program's own main, reading its command line in UTF-16.
add_compile_definitions(_WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _POSIX_THREAD_SAFE_FUNCTIONS=200112L
  SDL_MAIN_HANDLED)
enable_language(RC)
# The C++ runtime, winpthreads and SDL2 linked in.
add_link_options(-static -static-libgcc -static-libstdc++)
if(TARVUNE_DESKTOP AND NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # A wine prefix of the build's own.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/packaging/windows/wine.sh ${PROJECT_BINARY_DIR}/wine)
endif()
