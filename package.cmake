# The Debian package: cpack in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr writes tarvune_VERSION_ARCH.deb. Its library dependencies are read off the binary
# by dpkg-shlibdeps; the fonts are files it opens, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvune)
set(CPACK_PACKAGE_VENDOR "Tarvune I developers")
set(CPACK_PACKAGE_CONTACT "${TARVUNE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "White balls bounce around a framed playfield; you steer a small figure
to the gift and keep clear of the balls. Every gift you reach is a point
and a unit of power; a ball that reaches the gift laughs at you and takes
a unit of power away. A small 640x480, 16-colour arcade game, with the
beeps of a PC speaker.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux, hershey-fonts-data")
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps cannot see another architecture's libraries here: their
  # Depends come from packaging/cross-depends.sh. Installing packs what was
  # built, not the tests that run under an emulator.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TARVUNE_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/library-depends.cmake)
  set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
endif()
include(CPack)
