# Cross-builds for Linux on the target of cmake/alvos.txt named by its Debian
# architecture or GNU triplet in CATALOGO_ALVO (a cache variable, or else the
# environment's), with Debian's g++-TRIPLET; ctest runs every test under
# `qemu-CPU -L /usr/TRIPLET` (Debian: qemu-user), which finds the loader and
# libraries in the cross root. Sets CATALOGO_ARQUITECTURA_DEBIAN, for the packages.
#   cmake -S . -B build-armel -DCMAKE_TOOLCHAIN_FILE=cmake/alvo.cmake -DCATALOGO_ALVO=armel
include(${CMAKE_CURRENT_LIST_DIR}/cruzado.cmake)
if(NOT CATALOGO_ALVO)
  set(CATALOGO_ALVO "$ENV{CATALOGO_ALVO}")
endif()
if(NOT CATALOGO_ALVO)
  message(FATAL_ERROR "cmake/alvo.cmake builds for the target named in CATALOGO_ALVO: give it "
                      "a Debian architecture of ${catalogo_alvos_ficheiro}, such as armel.")
endif()
# The checks that CMake compiles in projects of their own read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CATALOGO_ALVO)
catalogo_procura_alvo("${CATALOGO_ALVO}")
if(NOT catalogo_alvo_debian)
  message(FATAL_ERROR "No target '${CATALOGO_ALVO}' in ${catalogo_alvos_ficheiro}: name one by its "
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
