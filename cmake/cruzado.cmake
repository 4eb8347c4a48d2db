# What the cross toolchain files share.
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

# A build for Linux on the target `alvo` of the table, named by its Debian
# architecture or its GNU triplet (such as armel or arm-linux-gnueabi): with
# Debian's cross compiler g++-TRIPLET and, to run what it builds,
# qemu-user (Debian: qemu-user), which ctest then uses for every test:
# `qemu-CPU -L /usr/TRIPLET` finds the dynamic loader and the libraries in
# the cross root. Sets CATALOGO_ARQUITECTURA_DEBIAN, for the packages.
macro(catalogo_linux_cruzado alvo)
  catalogo_procura_alvo("${alvo}")
  if(NOT catalogo_alvo_debian)
    message(FATAL_ERROR "No target '${alvo}' in ${catalogo_alvos_ficheiro}: name one by its "
                        "Debian architecture or GNU triplet, or add its row there.")
  endif()
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${catalogo_alvo_uname})
  set(CATALOGO_ARQUITECTURA_DEBIAN ${catalogo_alvo_debian})
  catalogo_compiladores(${catalogo_alvo_tripleto} g++-${catalogo_alvo_tripleto})
  find_program(CATALOGO_QEMU NAMES qemu-${catalogo_alvo_qemu} qemu-${catalogo_alvo_qemu}-static)
  if(CATALOGO_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CATALOGO_QEMU} -L /usr/${catalogo_alvo_tripleto})
  endif()
endmacro()
