# 64-bit RISC-V Linux (Debian riscv64): little-endian, unsigned char.
#
#   cmake -S . -B build-riscv64-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(riscv64-linux-gnu)
