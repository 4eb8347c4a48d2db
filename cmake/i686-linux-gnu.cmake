# 32-bit x86 Linux (Debian i386): 32-bit size_t and long, signed char.
#
#   cmake -S . -B build-i686-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(i686-linux-gnu)
