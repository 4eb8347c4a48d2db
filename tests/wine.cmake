# Starts or ends the wine that the Windows tests run under, with its prefix
# and the folder of its server both inside the build folder.
#
#   cmake -DACAO=inicia|termina -DWINE=... -DWINESERVER=... -DPREFIXO=... -DTEMP=... -P wine.cmake
#
# inicia makes the prefix; termina stops the server and removes what it left
# in its temporary folder, so that a run of the tests leaves no wine process
# behind, and nothing in the system's temporary folder.
set(ambiente WINEPREFIX=${PREFIXO} TMPDIR=${TEMP} WINEDEBUG=-all)
if(ACAO STREQUAL "inicia")
  file(MAKE_DIRECTORY ${TEMP})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ambiente} ${WINE} wineboot --init
                  RESULT_VARIABLE resultado)
elseif(ACAO STREQUAL "termina")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ambiente} ${WINESERVER} -k)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ambiente} ${WINESERVER} -w
                  RESULT_VARIABLE resultado)
  file(GLOB restos ${TEMP}/*)
  if(restos)
    file(REMOVE_RECURSE ${restos})
  endif()
else()
  message(FATAL_ERROR "ACAO must be inicia or termina, not '${ACAO}'")
endif()
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "wine (${ACAO}): ${resultado}")
endif()
