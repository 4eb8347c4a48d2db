# 64-bit POWER Linux, little-endian (Debian ppc64el): unsigned char.
#
#   cmake -S . -B build-powerpc64le-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc64le-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(powerpc64le-linux-gnu)
