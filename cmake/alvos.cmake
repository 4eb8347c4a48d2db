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
  set(r "[0-9]+")
  if(EXISTS ${csv})
    file(STRINGS ${csv} r REGEX "^[0-9]+,")
    list(TRANSFORM r REPLACE ",.*" "")
    string(REPLACE ";" "|" r "(${r})")
  endif()
  # The rows alone: no comment enters the list. A row that holds one of
  # ; [ ] \ runs into the rows after it in CMake's list, and is refused.
  file(STRINGS ${catalogo_alvos_ficheiro} linhas REGEX "^[ \t]*[^ \t#]")
  file(READ ${catalogo_alvos_ficheiro} resto)
  set(resto "\n${resto}")
  set(numero 0)
  set(alvos "")
  set(tripletos "")
  set(todas "")
  foreach(linha IN LISTS linhas)
    # The row's line: the first after the previous row's that begins with it.
    string(REGEX REPLACE ";.*" "" inicio "${linha}")
    string(FIND "${resto}" "\n${inicio}" fim)
    math(EXPR fim "${fim} + 1")
    string(SUBSTRING "${resto}" 0 ${fim} antes)
    string(SUBSTRING "${resto}" ${fim} -1 resto)
    string(REGEX REPLACE "[^\n]" "" antes "${antes}")
    string(LENGTH "${antes}" antes)
    math(EXPR numero "${numero} + ${antes}")
    set(onde "${catalogo_alvos_ficheiro}:${numero}")
    string(REGEX MATCHALL "[^ \t]+" campos "${linha}")
    list(LENGTH campos n)
    if(linha MATCHES "[][;\\]")
      message(FATAL_ERROR "${onde}: a row holds one of ; [ ] \\, which no column may hold")
    elseif(NOT n EQUAL 7)
      message(FATAL_ERROR "${onde}: a row has the 7 columns debian tripleto uname qemu kernel ci "
                          "releases: ${linha}")
    endif()
    foreach(coluna valor IN ZIP_LISTS catalogo_alvos_colunas campos)
      set(${coluna} ${valor})
      set(catalogo_alvo_${debian}_${coluna} ${valor} PARENT_SCOPE)
    endforeach()
    if(NOT ci MATCHES "^(ci|nativo|fora)$")
      message(FATAL_ERROR "${onde}: '${ci}' in the ci column, which is ci, nativo or fora")
    elseif(NOT releases MATCHES "^(-|${r}(,${r})*)$")
      message(FATAL_ERROR "${onde}: '${releases}' in the releases column, which is - or Debian versions "
                          "that ${csv} knows, with commas between")
    elseif(debian IN_LIST alvos)
      message(FATAL_ERROR "${onde}: the Debian name ${debian} is an earlier row's too")
    elseif(tripleto IN_LIST tripletos)
      message(FATAL_ERROR "${onde}: the triplet ${tripleto} is an earlier row's too")
    endif()
    list(APPEND alvos ${debian})
    list(APPEND tripletos ${tripleto})
    string(REPLACE "," ";" releases ${releases})
    list(APPEND todas ${releases})
  endforeach()
  list(REMOVE_ITEM todas "-")
  list(REMOVE_DUPLICATES todas)
  list(SORT todas COMPARE NATURAL)
  set(catalogo_releases ${todas} PARENT_SCOPE)
  set(catalogo_alvos ${alvos} PARENT_SCOPE)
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
  if(PACOTES OR "${LISTA}" MATCHES "^(ci|nativo|fora)$")
    foreach(nome IN LISTS catalogo_alvos)
      string(REPLACE "," " and " releases "${catalogo_alvo_${nome}_releases}")
      if(PACOTES AND catalogo_alvo_${nome}_ci MATCHES "^(ci|nativo)$")
        list(APPEND saida "${nome} (Debian ${releases})")
      elseif(catalogo_alvo_${nome}_ci STREQUAL "${LISTA}")
        list(APPEND saida ${nome})
      endif()
    endforeach()
  elseif("${LISTA}" STREQUAL "releases")
    set(saida ${catalogo_releases})
  elseif(ALVO IN_LIST catalogo_alvos AND "${COLUNA}" IN_LIST catalogo_alvos_colunas)
    set(saida ${catalogo_alvo_${ALVO}_${COLUNA}})
  else()
    message(FATAL_ERROR "usage: cmake -DLISTA=ci|nativo|fora|releases, -DALVO=DEBIAN -DCOLUNA=COLUMN "
                        "(of ${catalogo_alvos_ficheiro}) or -DPACOTES=ON -P alvos.cmake")
  endif()
  if(PACOTES)
    list(JOIN saida ", " saida)
  endif()
  list(JOIN saida "\n" saida)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${saida}")
endif()
