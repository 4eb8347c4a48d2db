# 64-bit ARM Linux (Debian arm64): little-endian, unsigned char.
#
#   cmake -S . -B build-aarch64-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(aarch64-linux-gnu)
