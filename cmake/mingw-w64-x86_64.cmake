# Cross-builds for 64-bit Windows with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64-posix), linked statically so that the program needs
# no DLL of the compiler's.
#   cmake -S . -B build-mingw --toolchain cmake/mingw-w64-x86_64.cmake
#   (before CMake 3.21: -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
catalogo_compiladores(x86_64-w64-mingw32 g++-mingw-w64-x86-64-posix)
find_program(CMAKE_RC_COMPILER NAMES x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
