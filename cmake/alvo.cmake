# Cross-builds for Linux on a target of cmake/alvos.txt, named by its Debian
# architecture or its GNU triplet in CATALOGO_ALVO (a cache variable, or else
# the environment variable of that name), with Debian's cross compiler
# (g++-TRIPLET) and, for the tests, qemu-user:
#
#   cmake -S . -B build-armel -DCMAKE_TOOLCHAIN_FILE=cmake/alvo.cmake -DCATALOGO_ALVO=armel
#
# A toolchain file for one target is two lines: include(cruzado.cmake) and
# catalogo_linux_cruzado(TRIPLET).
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
catalogo_linux_cruzado(${CATALOGO_ALVO})
