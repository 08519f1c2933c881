# Cross building for arm64 with Debian's aarch64 toolchain, against Debian's
# arm64 packages unpacked into TARVUNE_ARM64_ROOT (packaging/arm64-root.sh);
# the test programs run under qemu-aarch64 with that root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(TARVUNE_ARM64_ROOT "" CACHE PATH "Debian's arm64 packages, unpacked")
if(NOT IS_DIRECTORY "${TARVUNE_ARM64_ROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "TARVUNE_ARM64_ROOT (${TARVUNE_ARM64_ROOT}) holds no arm64 libraries: run packaging/arm64-root.sh")
endif()
set(CMAKE_FIND_ROOT_PATH ${TARVUNE_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The root's headers as the system's (it has no C library's of its own), and
# the libraries' own dependencies found where the root has them.
foreach(lang C CXX)
  set(CMAKE_${lang}_STANDARD_INCLUDE_DIRECTORIES ${TARVUNE_ARM64_ROOT}/usr/include/aarch64-linux-gnu
    ${TARVUNE_ARM64_ROOT}/usr/include)
endforeach()
foreach(dir usr/lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu/pulseaudio lib/aarch64-linux-gnu)
  string(APPEND rpath_link " -Wl,-rpath-link,${TARVUNE_ARM64_ROOT}/${dir}")
endforeach()
foreach(lang C CXX)
  set(CMAKE_${lang}_STANDARD_LIBRARIES ${rpath_link})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${TARVUNE_ARM64_ROOT})
set(TARVUNE_DEBIAN_ARCH arm64)
