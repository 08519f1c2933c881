# libretro.h, the frontends' API, from Debian's retroarch-dev: alone in a
# folder of the build's, so that nothing else of libretro-common is on the
# include path (a cross build takes it from the build machine too).
find_file(TARVUNE_LIBRETRO_H libretro.h PATHS /usr/include/libretro-common NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARVUNE_LIBRETRO_H)
  message(FATAL_ERROR "libretro.h not found: install Debian's retroarch-dev")
endif()
configure_file(${TARVUNE_LIBRETRO_H} ${PROJECT_BINARY_DIR}/libretro-api/libretro.h COPYONLY)
add_library(libretro_api INTERFACE)
target_include_directories(libretro_api SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/libretro-api)
