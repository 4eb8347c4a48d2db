# Cross-builds for 64-bit Windows with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64-posix), linked statically so that the program needs
# no DLL of the compiler's.
#
#   cmake -S . -B build-mingw --toolchain cmake/mingw-w64-x86_64.cmake
#   (before CMake 3.21: -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(prefixo x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${prefixo}-g++-posix ${prefixo}-g++)
find_program(CMAKE_C_COMPILER NAMES ${prefixo}-gcc-posix ${prefixo}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${prefixo}-windres)
find_program(CMAKE_STRIP NAMES ${prefixo}-strip)
if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_C_COMPILER)
  message(FATAL_ERROR "No MinGW-w64 compiler ${prefixo}-g++ here (Debian: g++-mingw-w64-x86-64-posix).")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
