# Cross-builds for 64-bit ARM Linux with Debian's cross-compiler
# (g++-aarch64-linux-gnu). Programs built here run through qemu-user
# (Debian: qemu-user), which ctest uses for every test.
#
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_compiladores(aarch64-linux-gnu g++-aarch64-linux-gnu)

# The emulator finds the dynamic loader and the libraries in the cross root.
find_program(CATALOGO_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(CATALOGO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CATALOGO_QEMU} -L /usr/aarch64-linux-gnu)
endif()
