# Read by cpack for each generator: refuses the packages that would be wrong.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(CPACK_CATALOGO_STATIC)
    message(FATAL_ERROR "A Debian package holds a program linked as Debian links, dynamically: "
                        "make it from a build without CATALOGO_STATIC.")
  endif()
  if(NOT CPACK_CATALOGO_ARQUITECTURA_CONHECIDA)
    message(FATAL_ERROR "No Debian architecture is known for the processor "
                        "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}: add its row to cmake/alvos.txt.")
  endif()
  if(CPACK_CATALOGO_CROSSCOMPILING AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
    message(FATAL_ERROR "A cross-built Debian package needs its Depends field, since "
                        "dpkg-shlibdeps cannot see the cross libraries: the deb-alvo preset takes "
                        "it from the environment variable CATALOGO_DEB_DEPENDS (those of the "
                        "native package), a plain configure from -DCATALOGO_DEB_DEPENDS=...")
  endif()
endif()
