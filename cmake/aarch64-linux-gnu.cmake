# Cross-builds for 64-bit ARM Linux with Debian's cross-compiler
# (g++-aarch64-linux-gnu). Programs built here run through qemu-user
# (Debian: qemu-user), which ctest uses for every test.
#
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(prefixo aarch64-linux-gnu)
find_program(CMAKE_CXX_COMPILER NAMES ${prefixo}-g++)
find_program(CMAKE_C_COMPILER NAMES ${prefixo}-gcc)
find_program(CMAKE_STRIP NAMES ${prefixo}-strip)
if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_C_COMPILER)
  message(FATAL_ERROR "No ${prefixo}-g++ here (Debian: g++-aarch64-linux-gnu).")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator finds the dynamic loader and the libraries in the cross root.
find_program(CATALOGO_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(CATALOGO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CATALOGO_QEMU} -L /usr/${prefixo})
endif()
