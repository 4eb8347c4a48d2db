# What the cross toolchain files share: the table of targets, and the compilers.
include(${CMAKE_CURRENT_LIST_DIR}/alvos.cmake)

# The compilers and the strip of the target `prefixo` (the `prefixo`-NAME-posix
# ones first, where they exist), and searches for libraries, headers and
# packages in /usr/`prefixo` only. `pacote` names the Debian package that has
# the compiler.
macro(catalogo_compiladores prefixo pacote)
  find_program(CMAKE_CXX_COMPILER NAMES ${prefixo}-g++-posix ${prefixo}-g++)
  find_program(CMAKE_C_COMPILER NAMES ${prefixo}-gcc-posix ${prefixo}-gcc)
  find_program(CMAKE_STRIP NAMES ${prefixo}-strip)
  if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_C_COMPILER)
    message(FATAL_ERROR "No ${prefixo}-g++ here (Debian: ${pacote}).")
  endif()
  set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()
