# Installing, and the packages that cpack makes of it: on Windows, the flat
# layout its users expect (the program in bin, the README, the copyright and
# the changelog beside it) in a .zip; elsewhere the usual layout (bin,
# share/man/man1, share/doc/catalogo) in a .tar.gz (with CATALOGO_STATIC, one
# that needs only a kernel as recent as its C library asks) and, with `cpack
# -G DEB`, a Debian package from a build linked as Debian links.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  install(TARGETS catalogo RUNTIME DESTINATION bin)
  install(FILES README.md doc/copyright doc/changelog DESTINATION .)
else()
  set(CPACK_GENERATOR TGZ)
  install(TARGETS catalogo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual page's header has the version and the date (YYYY-MM-DD) of
  # the changelog's first entry, the date from that entry's trailer line.
  file(STRINGS doc/changelog trailer LIMIT_COUNT 1 REGEX "^ -- ")
  if(NOT trailer MATCHES " ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) [0-9:]+ [-+][0-9]+$")
    message(FATAL_ERROR "doc/changelog's first entry has no trailer line with its date.")
  endif()
  string(FIND "JanFebMarAprMayJunJulAugSepOctNovDec" ${CMAKE_MATCH_2} mes)
  math(EXPR data "${CMAKE_MATCH_3} * 10000 + (${mes} / 3 + 1) * 100 + ${CMAKE_MATCH_1}")
  string(REGEX REPLACE "(....)(..)(..)" "\\1-\\2-\\3" CATALOGO_DATA ${data})
  # It and the changelog are installed compressed, as Debian wants them, by
  # gzip -n, which keeps no name or time; without gzip, as they are.
  set(doc ${CMAKE_CURRENT_BINARY_DIR}/doc)
  configure_file(doc/catalogo.1 ${doc}/catalogo.1 @ONLY)
  configure_file(doc/changelog ${doc}/changelog COPYONLY)
  set(gz "")
  find_program(CATALOGO_GZIP gzip)
  if(CATALOGO_GZIP)
    set(gz .gz)
    foreach(documento ${doc}/catalogo.1 ${doc}/changelog)
      add_custom_command(OUTPUT ${documento}.gz DEPENDS ${documento}
                         COMMAND ${CATALOGO_GZIP} -9 -n -c ${documento} > ${documento}.gz)
    endforeach()
    add_custom_target(documentacao ALL DEPENDS ${doc}/catalogo.1.gz ${doc}/changelog.gz)
  else()
    message(STATUS "No gzip here: the manual page and the changelog are installed uncompressed.")
  endif()
  install(FILES ${doc}/catalogo.1${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md doc/copyright ${doc}/changelog${gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# The archives are named with the target's Debian architecture: a Linux cross
# build's row has it; a native one asks dpkg where there is one, as CPack does
# (armv7l stands for armel and armhf); else its processor is found in the table.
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
  # dpkg-shlibdeps cannot see a cross compiler's libraries: the build is told
  # the Depends. A native package's architecture is dpkg's.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CATALOGO_ARQUITECTURA_DEBIAN})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CATALOGO_DEB_DEPENDS})
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Checked when cpack runs, once the generator is known.
set(CPACK_CATALOGO_STATIC ${CATALOGO_STATIC})
set(CPACK_CATALOGO_CROSSCOMPILING ${CMAKE_CROSSCOMPILING})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_geradores.cmake)

# A .tar.gz is repacked after cpack, by the same file, its members sorted by name.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_geradores.cmake)
include(CPack)
