# Read by cpack for a cross build: the Depends of the libraries the binary
# links with, worked out by packaging/cross-depends.sh and handed over as
# cpack -D TARVUNE_LIBRARY_DEPENDS=...
if(NOT TARVUNE_LIBRARY_DEPENDS)
  message(FATAL_ERROR "a cross build's package needs TARVUNE_LIBRARY_DEPENDS (packaging/cross-depends.sh)")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${TARVUNE_LIBRARY_DEPENDS}")
