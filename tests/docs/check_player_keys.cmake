# The keys every document names for a player against docs/keys.md: the
# lists row by row, the short descriptions by the keys marked short; and
# the table's aliases and command letters against the code's. Fails with
# every difference, naming the place and the row.
#
#   cmake -DROOT=<the source tree> [-DKEYS=... -DREADME_MD=... -DPLAYER_README=...
#         -DMANUAL=... -DDESCRIPTION=... -DMETAINFO=<a;list> -DALIASES=<key_aliases.cpp>
#         -DCOMMANDS=<input.cpp>] -P check_player_keys.cmake
#
# Each place defaults to its file in ROOT; the planted test names copies.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/player_keys.cmake)

foreach(place KEYS:docs/keys.md README_MD:README.md PLAYER_README:packaging/README
        MANUAL:docs/kez.6 DESCRIPTION:packaging/CMakeLists.txt
        "METAINFO:packaging/kez.metainfo.xml,packaging/kez-window.metainfo.xml"
        ALIASES:src/platform/core/key_aliases.cpp COMMANDS:src/screen/input.cpp)
  string(REGEX MATCH "^([A-Z_]+):(.*)$" place "${place}")
  if(NOT DEFINED ${CMAKE_MATCH_1})
    string(REPLACE "," ";" files "${CMAKE_MATCH_2}")
    list(TRANSFORM files PREPEND "${ROOT}/")
    set(${CMAKE_MATCH_1} "${files}")
  endif()
endforeach()

kez_key_table("${KEYS}" "keys in play" table)
# Keys of the window and the page, which a short description may name too.
kez_key_table("${KEYS}" "keys of the window and the page" own_table)
set(own_keys "")
foreach(row IN LISTS own_table)
  kez_row_keys("${row}" row_keys)
  separate_arguments(row_keys UNIX_COMMAND "${row_keys}")
  list(APPEND own_keys ${row_keys})
endforeach()
set(differences "")

kez_readme_key_rows("${README_MD}" rows)
kez_compare_key_rows("${README_MD}" "${table}" "${rows}" found)
list(APPEND differences ${found})
kez_player_readme_key_rows("${PLAYER_README}" rows)
kez_compare_key_rows("${PLAYER_README}" "${table}" "${rows}" found)
list(APPEND differences ${found})
kez_manual_key_rows("${MANUAL}" rows)
kez_compare_key_rows("${MANUAL}" "${table}" "${rows}" found)
list(APPEND differences ${found})

kez_description_keys("${DESCRIPTION}" keys)
list(REMOVE_ITEM keys ${own_keys})
kez_compare_short_keys("${DESCRIPTION} (kez_about)" "${table}" "${keys}" found)
list(APPEND differences ${found})
foreach(metainfo IN LISTS METAINFO)
  kez_metainfo_keys("${metainfo}" keys)
  list(REMOVE_ITEM keys ${own_keys})
  kez_compare_short_keys("${metainfo}" "${table}" "${keys}" found)
  list(APPEND differences ${found})
endforeach()

kez_code_aliases("${ALIASES}" aliases)
kez_code_command_letters("${COMMANDS}" letters)
kez_compare_code_keys("${table}" "${ALIASES}" "${aliases}" "${COMMANDS}" "${letters}" found)
list(APPEND differences ${found})

if(differences)
  list(JOIN differences "\n" text)
  message(FATAL_ERROR "keys that differ from ${KEYS}:\n${text}")
endif()
list(LENGTH table count)
message(STATUS "${count} rows of keys, the same in every list; the short texts name the short "
               "keys; the aliases and the command letters are the code's")
