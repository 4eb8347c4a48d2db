# The wine session that the Windows tests run under, with its prefix, the
# folder of its server and the home it writes to all inside the build
# folder.
#
#   cmake -DACAO=inicia|termina|ambiente -DWINE=... -DWINESERVER=... -DPREFIXO=... -DTEMP=... -DCASA=... [-DPYTHON=...] -P wine.cmake
#
# Included with PREFIXO, TEMP and CASA set, it only sets catalogo_wine, the
# environment that wine runs in (VAR=VALUE each); ambiente prints it, one a
# line, for a script.
# inicia and termina start and end the session with wine_sessao.py, the
# process that runs this script its owner: one run of the tests at a time on
# the prefix, each process of it ended at the end, and nothing left in its
# temporary folder or the system's.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.17)
endif()
# No TMPDIR: Debian 13's wine aborts at once when it is set, so whatever
# starts wine unsets it (env -u TMPDIR). Debian's wine then keeps its
# server's folder in a folder /tmp/wine-XXXXXX, named in PREFIX/wineserver,
# which termina removes.
set(catalogo_wine WINEPREFIX=${PREFIXO} HOME=${CASA} WINEDEBUG=-all
    WINEDLLOVERRIDES=winemenubuilder.exe=d)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
set(resultado 0)
if(ACAO STREQUAL "ambiente")
  foreach(variavel IN LISTS catalogo_wine)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${variavel})
  endforeach()
elseif(ACAO STREQUAL "inicia" OR ACAO STREQUAL "termina")
  if(NOT PYTHON)
    find_program(PYTHON NAMES python3)
  endif()
  # The owner: the process that runs cmake, the fourth field of its stat.
  file(READ /proc/self/stat estado)
  string(REGEX REPLACE "^.*\\) . ([0-9]+) .*$" "\\1" dono "${estado}")
  execute_process(COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/wine_sessao.py ${ACAO}
                          --dono ${dono} --wine ${WINE} --wineserver ${WINESERVER}
                          --prefixo ${PREFIXO} --temp ${TEMP} ${catalogo_wine}
                  RESULT_VARIABLE resultado)
else()
  message(FATAL_ERROR "ACAO must be inicia, termina or ambiente, not '${ACAO}'")
endif()
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "wine (${ACAO}): ${resultado}")
endif()
