# The wine session that the Windows tests run under, with its prefix, the
# folder of its server and the home it writes to all inside the build
# folder.
#
#   cmake -DACAO=inicia|termina|ambiente -DWINE=... -DWINESERVER=... -DPREFIXO=... -DTEMP=... -DCASA=... -P wine.cmake
#
# Included with PREFIXO, TEMP and CASA set, it only sets catalogo_wine, the
# environment that wine runs in (VAR=VALUE each); ambiente prints it, one a
# line, for a script.
# inicia starts a server that stays up until termina, with its streams on
# /dev/null, then makes the prefix, with what wineboot starts writing to a
# log in TEMP: so no process of wine's holds a test's output open, and each
# test finds the session up. termina stops the server and removes what it
# left in its temporary folder, so that a run of the tests leaves no wine
# process behind, and nothing in the system's temporary folder or the home.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.17)
endif()
set(catalogo_wine WINEPREFIX=${PREFIXO} TMPDIR=${TEMP} HOME=${CASA} WINEDEBUG=-all
    WINEDLLOVERRIDES=winemenubuilder.exe=d)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
set(resultado 0)
if(ACAO STREQUAL "ambiente")
  foreach(variavel IN LISTS catalogo_wine)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${variavel})
  endforeach()
elseif(ACAO STREQUAL "inicia")
  file(MAKE_DIRECTORY ${TEMP} ${CASA} ${PREFIXO})
  # A session left up by an earlier start (a run stopped half way, or the
  # set-up run again) ends first, so that this one starts anew.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINESERVER} -k
                  OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINESERVER} -w
                  OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINESERVER} -p
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                  RESULT_VARIABLE resultado)
  if(resultado EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINE} wineboot --init
                    INPUT_FILE /dev/null OUTPUT_FILE ${TEMP}/wineboot.log
                    ERROR_FILE ${TEMP}/wineboot.log RESULT_VARIABLE resultado)
  endif()
elseif(ACAO STREQUAL "termina")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINESERVER} -k)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${catalogo_wine} ${WINESERVER} -w
                  RESULT_VARIABLE resultado)
  file(GLOB restos ${TEMP}/*)
  if(restos)
    file(REMOVE_RECURSE ${restos})
  endif()
else()
  message(FATAL_ERROR "ACAO must be inicia, termina or ambiente, not '${ACAO}'")
endif()
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "wine (${ACAO}): ${resultado}")
endif()
