# Cross building the handheld port: clang for aarch64 against Debian 11's
# arm64 packages unpacked into TARVUNE_ARM64_ROOT (packaging/arm64-root.sh
# DIR bullseye), with that root's C library and GCC 10 runtime, so that the
# binary asks for no glibc newer than 2.31. The C++ runtime is linked in;
# SDL2 and the C library are the firmware's. The tests run under
# qemu-aarch64 with that root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(TARVUNE_ARM64_ROOT "" CACHE PATH "Debian 11's arm64 packages, unpacked")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVUNE_ARM64_ROOT)
if(NOT EXISTS "${TARVUNE_ARM64_ROOT}/usr/lib/gcc/aarch64-linux-gnu/10/libstdc++.a")
  message(FATAL_ERROR "TARVUNE_ARM64_ROOT (${TARVUNE_ARM64_ROOT}) holds no Debian 11 arm64 root: run packaging/arm64-root.sh DIR bullseye")
endif()
set(CMAKE_SYSROOT ${TARVUNE_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# On every link, whatever linker flags the caller gives: lld, the C++
# runtime linked in, and SDL2's own dependencies found where the root has them.
set(link_flags "-fuse-ld=lld -static-libstdc++ -static-libgcc")
foreach(dir usr/lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu/pulseaudio lib/aarch64-linux-gnu)
  string(APPEND link_flags " -Wl,-rpath-link,${TARVUNE_ARM64_ROOT}/${dir}")
endforeach()
foreach(lang C CXX)
  set(CMAKE_${lang}_STANDARD_LIBRARIES ${link_flags})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${TARVUNE_ARM64_ROOT})
set(TARVUNE_SYSTEM handheld CACHE STRING "")
