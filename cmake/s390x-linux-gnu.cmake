# IBM Z Linux (Debian s390x): big-endian, unsigned char.
#
#   cmake -S . -B build-s390x-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(s390x-linux-gnu)
