# What the cross toolchain files share.
set(catalogo_cruzado_ficheiro ${CMAKE_CURRENT_LIST_FILE})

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

# A build for Linux on the processor of the Debian triplet `tripleto` (such as
# s390x-linux-gnu), with Debian's cross compiler g++-`tripleto` and, to run
# what it builds, qemu-user (Debian: qemu-user), which ctest then uses for
# every test: `qemu-CPU -L /usr/tripleto` finds the dynamic loader and the
# libraries in the cross root.
macro(catalogo_linux_cruzado tripleto)
  # For the processor that begins each triplet: its name as `uname -m` gives
  # it on such a machine, and qemu-user's name for it.
  set(catalogo_cpu_aarch64 aarch64 aarch64)
  set(catalogo_cpu_arm armv7l arm)
  set(catalogo_cpu_i686 i686 i386)
  set(catalogo_cpu_powerpc64le ppc64le ppc64le)
  set(catalogo_cpu_riscv64 riscv64 riscv64)
  set(catalogo_cpu_s390x s390x s390x)
  set(catalogo_cpu_x86_64 x86_64 x86_64)
  string(REGEX MATCH "^[^-]+" catalogo_cpu "${tripleto}")
  if(NOT DEFINED catalogo_cpu_${catalogo_cpu})
    message(FATAL_ERROR "No processor known for the triplet ${tripleto}: add it to "
                        "${catalogo_cruzado_ficheiro}.")
  endif()
  list(GET catalogo_cpu_${catalogo_cpu} 0 CMAKE_SYSTEM_PROCESSOR)
  list(GET catalogo_cpu_${catalogo_cpu} 1 catalogo_qemu_cpu)

  set(CMAKE_SYSTEM_NAME Linux)
  catalogo_compiladores(${tripleto} g++-${tripleto})
  find_program(CATALOGO_QEMU NAMES qemu-${catalogo_qemu_cpu} qemu-${catalogo_qemu_cpu}-static)
  if(CATALOGO_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CATALOGO_QEMU} -L /usr/${tripleto})
  endif()
endmacro()
