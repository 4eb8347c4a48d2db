# Read by cpack for each generator: refuses the packages that would be wrong.
# Run again once they are made (CPACK_PACKAGE_FILES is set): a .tar.gz is
# repacked by GNU tar, its members sorted by name, owned by root, with cpack's
# times (none later than SOURCE_DATE_EPOCH, where set), and gzip -n, so that
# the order a folder's files come in does not reach the archive.
if(DEFINED CPACK_PACKAGE_FILES)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(tempo --mtime=@$ENV{SOURCE_DATE_EPOCH} --clamp-mtime)
  endif()
  foreach(arquivo ${CPACK_PACKAGE_FILES})
    if(arquivo MATCHES "\\.tar\\.gz$")
      set(pasta ${CPACK_TOPLEVEL_DIRECTORY}/ordenado)
      file(REMOVE_RECURSE ${pasta})
      file(MAKE_DIRECTORY ${pasta})
      execute_process(COMMAND tar -xpzf ${arquivo} -C ${pasta} COMMAND_ERROR_IS_FATAL ANY)
      file(GLOB membros RELATIVE ${pasta} ${pasta}/*)
      execute_process(COMMAND tar -cf - --sort=name --owner=0 --group=0 --numeric-owner --format=gnu
                              ${tempo} -C ${pasta} ${membros}
                      COMMAND gzip -9n OUTPUT_FILE ${arquivo} COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
  return()
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  if(CPACK_CATALOGO_STATIC)
    message(FATAL_ERROR "A Debian package holds a program linked as Debian links, dynamically: "
                        "make it from a build without CATALOGO_STATIC.")
  endif()
  if(CPACK_CATALOGO_CROSSCOMPILING AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
    message(FATAL_ERROR "A cross-built Debian package needs its Depends field, since "
                        "dpkg-shlibdeps cannot see the cross libraries: the deb-alvo preset takes "
                        "it from the environment variable CATALOGO_DEB_DEPENDS (those of the "
                        "native package), a plain configure from -DCATALOGO_DEB_DEPENDS=...")
  endif()
endif()
