# Installing, and the packages that cpack makes of it.
#
# Linux and other Unix systems get the usual layout: the program in bin, the
# manual page in share/man/man1, the README, the changelog and the copyright
# in share/doc/catalogo. Windows gets the flat layout its users expect: the
# program in bin and the README beside that folder.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  install(TARGETS catalogo RUNTIME DESTINATION bin)
  install(FILES README.md DESTINATION .)
else()
  install(TARGETS catalogo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual page and the changelog are installed compressed, as Debian
  # wants them; gzip -n keeps no name or time, so the result is reproducible.
  find_program(CATALOGO_GZIP gzip)
  if(NOT CATALOGO_GZIP)
    message(FATAL_ERROR "Installing the manual page needs gzip.")
  endif()
  set(comprimidos)
  foreach(fonte doc/catalogo.1 doc/changelog)
    get_filename_component(nome ${fonte} NAME)
    set(copia ${CMAKE_CURRENT_BINARY_DIR}/doc/${nome})
    add_custom_command(OUTPUT ${copia}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${fonte} ${copia}
      COMMAND ${CATALOGO_GZIP} -9 -n -f ${copia}
      DEPENDS ${PROJECT_SOURCE_DIR}/${fonte} VERBATIM)
    list(APPEND comprimidos ${copia}.gz)
  endforeach()
  add_custom_target(documentacao ALL DEPENDS ${comprimidos})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/catalogo.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
# The target's Debian architecture, from its processor's name as `uname -m`,
# Windows or macOS give it: the Debian package and the archives are named
# with it, one spelling for each target whatever the system calls it.
set(catalogo_debian_x86_64 amd64)
set(catalogo_debian_amd64 amd64)
set(catalogo_debian_aarch64 arm64)
set(catalogo_debian_arm64 arm64)
set(catalogo_debian_armv7l armhf)
set(catalogo_debian_i686 i386)
set(catalogo_debian_i386 i386)
set(catalogo_debian_ppc64le ppc64el)
set(catalogo_debian_riscv64 riscv64)
set(catalogo_debian_s390x s390x)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" processador)
set(CATALOGO_ARQUITECTURA ${catalogo_debian_${processador}})
if(NOT CATALOGO_ARQUITECTURA)
  set(CATALOGO_ARQUITECTURA ${processador})  # cpack refuses a Debian package for it
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "catalogo developers")
set(CPACK_PACKAGE_CONTACT ${CATALOGO_MAINTAINER})
set(CPACK_PACKAGE_FILE_NAME
    "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CATALOGO_ARQUITECTURA}")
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
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CATALOGO_ARQUITECTURA})
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps cannot see a cross-compiler's libraries: the build is told
  # what the package depends on.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CATALOGO_DEB_DEPENDS})
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Checked when cpack runs, once the generator is known.
set(CPACK_CATALOGO_STATIC ${CATALOGO_STATIC})
set(CPACK_CATALOGO_CROSSCOMPILING ${CMAKE_CROSSCOMPILING})
set(CPACK_CATALOGO_ARQUITECTURA_CONHECIDA ${catalogo_debian_${processador}})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_geradores.cmake)

# The source package holds the tracked files: no build folder, no .git.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-source")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/out/" "/crash-"
    "/leak-" "/timeout-")
include(CPack)
