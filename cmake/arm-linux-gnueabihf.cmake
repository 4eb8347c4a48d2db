# 32-bit ARM Linux with hardware floating point (Debian armhf: ARMv7 and
# later, as on Raspberry Pi boards from the 2 on running a 32-bit system):
# 32-bit size_t and long, unsigned char.
#
#   cmake -S . -B build-arm-linux-gnueabihf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_linux_cruzado(arm-linux-gnueabihf)
