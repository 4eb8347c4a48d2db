# The one reader of cmake/alvos.txt. Every read checks the whole table and
# stops, naming the file and the line, at a row with other than its seven
# columns or with one of ; [ ] \, a `ci` column other than ci, nativo or
# fora, a `releases` column other than - or Debian versions that
# distro-info-data knows (where it is installed), or a Debian name or
# triplet that an earlier row has. In CMake: catalogo_le_alvos() and
# catalogo_procura_alvo(). From a shell (see .ci/tabela): -DLISTA=ci|nativo|fora
# (those rows' names) or releases (the column's, oldest first), -DALVO=DEBIAN
# -DCOLUNA=COLUMN (a row's column), or -DPACOTES=ON (the architectures with
# packages, each with its releases, as the changelog names them).
cmake_policy(VERSION 3.17)
set(catalogo_alvos_ficheiro ${CMAKE_CURRENT_LIST_DIR}/alvos.txt)
set(catalogo_alvos_colunas debian tripleto uname qemu kernel ci releases)

# Sets, in the caller's scope, catalogo_alvos (the Debian names, in the
# table's order), catalogo_releases (the column's releases, oldest first)
# and, for each name D and column C, catalogo_alvo_D_C.
function(catalogo_le_alvos)
  set(csv /usr/share/distro-info/debian.csv)
  set(conhecidas "[0-9]+")
  if(EXISTS ${csv})
    file(STRINGS ${csv} conhecidas REGEX "^[0-9]+,")
    list(TRANSFORM conhecidas REPLACE ",.*" "")
    string(REPLACE ";" "|" conhecidas "(${conhecidas})")
  endif()
  # What CMake's lists would take for their own stands for itself, so that
  # a line that holds one, a comment too, is read as one line all the same.
  file(READ ${catalogo_alvos_ficheiro} texto)
  string(REGEX REPLACE "[][;\\]" "<especial>" texto "${texto}")
  string(REPLACE "\n" ";" linhas "${texto}")
  set(numero 0)
  set(catalogo_alvos "")
  set(tripletos "")
  set(releases "")
  set(coluna "[ \t]+([^ \t]+)")
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    set(onde "${catalogo_alvos_ficheiro}:${numero}")
    if(linha MATCHES "^[ \t]*(#|$)")
      continue()
    elseif(linha MATCHES "<especial>")
      message(FATAL_ERROR "${onde}: a row holds one of ; [ ] \\, which no column may hold")
    elseif(NOT linha MATCHES "^[ \t]*([^ \t]+)${coluna}${coluna}${coluna}${coluna}${coluna}${coluna}[ \t]*$")
      message(FATAL_ERROR "${onde}: a row has the 7 columns debian tripleto uname qemu kernel ci releases: ${linha}")
    endif()
    set(campos ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}
               ${CMAKE_MATCH_6} ${CMAKE_MATCH_7})
    set(nome ${CMAKE_MATCH_1})
    set(tripleto ${CMAKE_MATCH_2})
    set(ci ${CMAKE_MATCH_6})
    set(desta ${CMAKE_MATCH_7})
    if(NOT ci MATCHES "^(ci|nativo|fora)$")
      message(FATAL_ERROR "${onde}: '${ci}' in the ci column, which is ci, nativo or fora")
    elseif(NOT desta MATCHES "^(-|${conhecidas}(,${conhecidas})*)$")
      message(FATAL_ERROR "${onde}: '${desta}' in the releases column, which is - or Debian versions "
                          "that ${csv} knows, with commas between")
    elseif(nome IN_LIST catalogo_alvos)
      message(FATAL_ERROR "${onde}: the Debian name ${nome} is an earlier row's too")
    elseif(tripleto IN_LIST tripletos)
      message(FATAL_ERROR "${onde}: the triplet ${tripleto} is an earlier row's too")
    endif()
    string(REPLACE "," ";" desta ${desta})
    list(APPEND releases ${desta})
    list(APPEND catalogo_alvos ${nome})
    list(APPEND tripletos ${tripleto})
    foreach(c valor IN ZIP_LISTS catalogo_alvos_colunas campos)
      set(catalogo_alvo_${nome}_${c} ${valor} PARENT_SCOPE)
    endforeach()
  endforeach()
  list(REMOVE_ITEM releases "-")
  list(REMOVE_DUPLICATES releases)
  list(SORT releases COMPARE NATURAL)
  set(catalogo_releases ${releases} PARENT_SCOPE)
  set(catalogo_alvos ${catalogo_alvos} PARENT_SCOPE)
endfunction()

# Sets catalogo_alvo_COLUMN from the first row whose Debian architecture or
# triplet is `chave` or, with UNAME, whose `uname -m` is (several rows may
# share one); catalogo_alvo_debian is empty when no row has it.
function(catalogo_procura_alvo chave)
  catalogo_le_alvos()
  set(catalogo_alvo_debian "" PARENT_SCOPE)
  foreach(nome IN LISTS catalogo_alvos)
    if(chave STREQUAL nome OR chave STREQUAL catalogo_alvo_${nome}_tripleto
       OR (ARGV1 STREQUAL "UNAME" AND chave STREQUAL catalogo_alvo_${nome}_uname))
      foreach(campo IN LISTS catalogo_alvos_colunas)
        set(catalogo_alvo_${campo} ${catalogo_alvo_${nome}_${campo}} PARENT_SCOPE)
      endforeach()
      return()
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  catalogo_le_alvos()
  set(saida ${catalogo_releases})
  if(NOT "${LISTA}" MATCHES "^(releases|)$" OR PACOTES)
    set(saida "")
    foreach(nome IN LISTS catalogo_alvos)
      string(REPLACE "," " and " releases "${catalogo_alvo_${nome}_releases}")
      if(PACOTES AND catalogo_alvo_${nome}_ci MATCHES "^(ci|nativo)$")
        list(APPEND saida "${nome} (Debian ${releases})")
      elseif(catalogo_alvo_${nome}_ci STREQUAL "${LISTA}")
        list(APPEND saida ${nome})
      endif()
    endforeach()
  elseif(NOT DEFINED LISTA)
    if(NOT ALVO IN_LIST catalogo_alvos OR NOT "${COLUNA}" IN_LIST catalogo_alvos_colunas)
      message(FATAL_ERROR "usage: cmake -DLISTA=ci|nativo|fora|releases, -DALVO=DEBIAN -DCOLUNA=COLUMN "
                          "(of ${catalogo_alvos_ficheiro}) or -DPACOTES=ON -P alvos.cmake")
    endif()
    set(saida ${catalogo_alvo_${ALVO}_${COLUNA}})
  endif()
  if(PACOTES)
    list(JOIN saida ", " saida)
  else()
    list(JOIN saida "\n" saida)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${saida}")
endif()
