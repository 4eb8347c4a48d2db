# The one reader of the table of Linux targets, cmake/alvos.txt, for CMake
# and for the CI scripts. Every read checks the whole table and stops,
# naming the file and the line, at a row with other than its seven
# columns, a `ci` column other than ci, nativo or fora, a `releases` column
# other than 12, 13, 12,13 or -, or a Debian name or a triplet that an
# earlier row has.
#
# In CMake, after include(): catalogo_le_alvos() and catalogo_procura_alvo().
# From a shell:
#
#   cmake -DLISTA=ci|nativo|fora -P cmake/alvos.cmake
#       the Debian names of the rows whose `ci` column is that, one a line
#   cmake -DALVO=DEBIAN -DCOLUNA=tripleto|uname|qemu|kernel|ci|releases -P cmake/alvos.cmake
#       that column of the row of that Debian name; fails if no row has it
#   cmake -DPACOTES=ON -P cmake/alvos.cmake
#       the architectures that have packages (ci and nativo), each with its
#       releases, as the changelog names them: "amd64 (Debian 12 and 13),
#       arm64 (...), ..."
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.17)
endif()
set(catalogo_alvos_ficheiro ${CMAKE_CURRENT_LIST_DIR}/alvos.txt)
set(catalogo_alvos_colunas debian tripleto uname qemu kernel ci releases)

# Reads and checks the table. Sets, in the caller's scope, catalogo_alvos
# (the Debian names, in the table's order) and, for each name D and column
# C, catalogo_alvo_D_C.
function(catalogo_le_alvos)
  file(READ ${catalogo_alvos_ficheiro} texto)
  # What CMake's lists would take for their own (; [ ] \) stands for itself
  # in a comment, and makes a row wrong.
  foreach(especial ";" "[" "]" "\\")
    string(REPLACE "${especial}" "<especial>" texto "${texto}")
  endforeach()
  string(REPLACE "\n" ";" linhas "${texto}")
  set(numero 0)
  set(nomes "")
  set(tripletos "")
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    string(STRIP "${linha}" linha)
    if(linha STREQUAL "" OR linha MATCHES "^#")
      continue()
    endif()
    set(onde "${catalogo_alvos_ficheiro}:${numero}")
    if(linha MATCHES "<especial>")
      message(FATAL_ERROR "${onde}: a row holds one of ; [ ] \\, which no column may hold")
    endif()
    string(REGEX REPLACE "[ \t]+" ";" campos "${linha}")
    list(LENGTH campos n)
    list(LENGTH catalogo_alvos_colunas colunas)
    if(NOT n EQUAL colunas)
      string(REPLACE ";" " " nomes_das_colunas "${catalogo_alvos_colunas}")
      message(FATAL_ERROR "${onde}: ${n} columns where a row has ${colunas} "
                          "(${nomes_das_colunas}): ${linha}")
    endif()
    list(GET campos 0 nome)
    list(GET campos 1 tripleto)
    list(GET campos 5 ci)
    list(GET campos 6 releases)
    if(NOT ci MATCHES "^(ci|nativo|fora)$")
      message(FATAL_ERROR "${onde}: '${ci}' in the ci column, which is ci, nativo or fora")
    endif()
    if(NOT releases MATCHES "^(12|13|12,13|-)$")
      message(FATAL_ERROR "${onde}: '${releases}' in the releases column, which is 12, 13, 12,13 or -")
    endif()
    if(nome IN_LIST nomes)
      message(FATAL_ERROR "${onde}: the Debian name ${nome} is an earlier row's too")
    endif()
    if(tripleto IN_LIST tripletos)
      message(FATAL_ERROR "${onde}: the triplet ${tripleto} is an earlier row's too")
    endif()
    list(APPEND nomes ${nome})
    list(APPEND tripletos ${tripleto})
    foreach(coluna IN LISTS catalogo_alvos_colunas)
      list(POP_FRONT campos valor)
      set(catalogo_alvo_${nome}_${coluna} ${valor} PARENT_SCOPE)
    endforeach()
  endforeach()
  set(catalogo_alvos ${nomes} PARENT_SCOPE)
endfunction()

# Finds the first row whose Debian architecture or triplet is `chave` or,
# with UNAME, whose processor as `uname -m` names it is (a name that several
# rows may share); sets catalogo_alvo_{debian,tripleto,uname,qemu,kernel,ci,releases}
# from it, or leaves catalogo_alvo_debian empty when no row has it.
function(catalogo_procura_alvo chave)
  catalogo_le_alvos()
  set(colunas debian tripleto)
  if(ARGV1 STREQUAL "UNAME")
    list(APPEND colunas uname)
  endif()
  set(catalogo_alvo_debian "" PARENT_SCOPE)
  foreach(nome IN LISTS catalogo_alvos)
    foreach(coluna IN LISTS colunas)
      if(chave STREQUAL catalogo_alvo_${nome}_${coluna})
        foreach(campo IN LISTS catalogo_alvos_colunas)
          set(catalogo_alvo_${campo} ${catalogo_alvo_${nome}_${campo}} PARENT_SCOPE)
        endforeach()
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  catalogo_le_alvos()
  if(DEFINED LISTA)
    foreach(nome IN LISTS catalogo_alvos)
      if(catalogo_alvo_${nome}_ci STREQUAL LISTA)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${nome})
      endif()
    endforeach()
  elseif(PACOTES)
    set(frase "")
    foreach(nome IN LISTS catalogo_alvos)
      if(catalogo_alvo_${nome}_ci MATCHES "^(ci|nativo)$")
        string(REPLACE "," " and " releases "${catalogo_alvo_${nome}_releases}")
        list(APPEND frase "${nome} (Debian ${releases})")
      endif()
    endforeach()
    string(REPLACE ";" ", " frase "${frase}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${frase}")
  elseif(DEFINED ALVO AND "${COLUNA}" IN_LIST catalogo_alvos_colunas)
    if(NOT ALVO IN_LIST catalogo_alvos)
      message(FATAL_ERROR "No target ${ALVO} in ${catalogo_alvos_ficheiro}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${catalogo_alvo_${ALVO}_${COLUNA}})
  else()
    message(FATAL_ERROR "usage: cmake -DLISTA=ci|nativo|fora -P alvos.cmake, "
                        "cmake -DALVO=DEBIAN -DCOLUNA=${catalogo_alvos_colunas} -P alvos.cmake, or "
                        "cmake -DPACOTES=ON -P alvos.cmake")
  endif()
endif()
