# Installing, and the packages that cpack makes of it.
#
# Linux and other Unix systems get the usual layout: the program in bin, the
# manual page in share/man/man1, the README, the changelog and the copyright
# in share/doc/catalogo. Windows gets the flat layout its users expect: the
# program in bin, and the README, the copyright and the changelog beside
# that folder.
include(GNUInstallDirs)
set(catalogo_meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  install(TARGETS catalogo RUNTIME DESTINATION bin)
  install(FILES README.md doc/copyright doc/changelog DESTINATION .)
else()
  install(TARGETS catalogo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual page takes the version and the date of the changelog's first
  # entry in its header; the date from that entry's trailer line.
  file(STRINGS doc/changelog trailer LIMIT_COUNT 1 REGEX "^ -- ")
  if(NOT trailer MATCHES " ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) [0-9:]+ [-+][0-9]+$")
    message(FATAL_ERROR "doc/changelog's first entry has no trailer line with its date.")
  endif()
  list(FIND catalogo_meses ${CMAKE_MATCH_2} mes)
  math(EXPR mes "101 + ${mes}")
  math(EXPR dia "100 + ${CMAKE_MATCH_1}")
  string(SUBSTRING ${mes} 1 2 mes)
  string(SUBSTRING ${dia} 1 2 dia)
  set(CATALOGO_DATA ${CMAKE_MATCH_3}-${mes}-${dia})
  # It and the changelog are installed compressed, as Debian wants them;
  # gzip -n keeps no name or time, so the result is reproducible. Without
  # gzip they are installed as they are.
  configure_file(doc/catalogo.1 doc/catalogo.1 @ONLY)
  configure_file(doc/changelog doc/changelog COPYONLY)
  set(documentos ${CMAKE_CURRENT_BINARY_DIR}/doc/catalogo.1 ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
  find_program(CATALOGO_GZIP gzip)
  if(CATALOGO_GZIP)
    set(comprimidos)
    foreach(documento ${documentos})
      add_custom_command(OUTPUT ${documento}.gz
        COMMAND ${CATALOGO_GZIP} -9 -n -c ${documento} > ${documento}.gz
        DEPENDS ${documento})
      list(APPEND comprimidos ${documento}.gz)
    endforeach()
    add_custom_target(documentacao ALL DEPENDS ${comprimidos})
    set(documentos ${comprimidos})
  else()
    message(STATUS "No gzip here: the manual page and the changelog are installed uncompressed.")
  endif()
  list(GET documentos 0 manual)
  list(GET documentos 1 changelog)
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md doc/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# cpack makes a .tar.gz on Linux (build with CATALOGO_STATIC for one that
# needs no library on the machine, only a kernel as recent as its C library
# asks), a .zip on Windows, and with
# `cpack -G DEB` a Debian package from a build linked as Debian links.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
# The archives are named with the target's Debian architecture. A cross
# build for Linux has it from its row of cmake/alvos.txt; a native one asks
# dpkg, as CPack's Debian generator does, where there is one (one processor
# name may stand for several: armv7l for armel and armhf); else it, or
# Windows, finds its processor in the table (AMD64, as Windows says).
if(NOT CATALOGO_ARQUITECTURA_DEBIAN)
  find_program(CATALOGO_DPKG dpkg)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" CATALOGO_ARQUITECTURA_DEBIAN)
  if(CATALOGO_DPKG AND NOT CMAKE_CROSSCOMPILING)
    execute_process(COMMAND ${CATALOGO_DPKG} --print-architecture
                    OUTPUT_VARIABLE CATALOGO_ARQUITECTURA_DEBIAN OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    include(${PROJECT_SOURCE_DIR}/cmake/alvos.cmake)
    catalogo_procura_alvo("${CATALOGO_ARQUITECTURA_DEBIAN}" UNAME)
    if(catalogo_alvo_debian)
      set(CATALOGO_ARQUITECTURA_DEBIAN ${catalogo_alvo_debian})
    endif()
  endif()
endif()

# CPack's Debian generator finds a native package's Depends with file and
# dpkg-shlibdeps: without them the configure stops, naming their packages.
if(CATALOGO_DEB AND NOT CMAKE_CROSSCOMPILING)
  find_program(CATALOGO_FILE file)
  find_program(CATALOGO_SHLIBDEPS dpkg-shlibdeps)
  if(NOT CATALOGO_FILE OR NOT CATALOGO_SHLIBDEPS)
    message(FATAL_ERROR "A Debian package needs file and dpkg-shlibdeps (Debian: file, dpkg-dev).")
  endif()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "catalogo developers")
set(CPACK_PACKAGE_CONTACT ${CATALOGO_MAINTAINER})
set(CPACK_PACKAGE_FILE_NAME
    "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CATALOGO_ARQUITECTURA_DEBIAN}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "catalogo is an interactive console program that keeps a built-in catalogue
of seven bibliographic publications: books, articles in periodicals and
articles on the internet. From a numbered menu the user lists every
publication, consults one by its reference code, or builds a list of
reference citations for references typed one after another. Its screen
texts are in Portuguese.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CATALOGO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps cannot see a cross-compiler's libraries: the build is told
  # what the package depends on. A native package's architecture is dpkg's.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CATALOGO_ARQUITECTURA_DEBIAN})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CATALOGO_DEB_DEPENDS})
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Checked when cpack runs, once the generator is known.
set(CPACK_CATALOGO_STATIC ${CATALOGO_STATIC})
set(CPACK_CATALOGO_CROSSCOMPILING ${CMAKE_CROSSCOMPILING})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_geradores.cmake)

# A .tar.gz lists its members sorted by name, whatever order the file
# system gives them in: repacked after cpack, by the same file.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_geradores.cmake)
include(CPack)
