# The keys check against planted differences: a copy of one place with one
# key changed (or of the code, with an alias or a command letter more) must
# fail, naming that place and what differs; a copy with only the words
# around the keys changed must pass.
#
#   cmake -DROOT=<the source tree> -DWORK=<a scratch folder> -P check_player_keys_planted.cmake

cmake_minimum_required(VERSION 3.25)

# Each plant: the place's variable, its file, the text replaced, its
# replacement, and the difference expected ("" for a copy that passes).
set(plants
    "MANUAL¦docs/kez.6¦\n.B D\n¦\n.B E\n¦row 2 names 'E', the table 'D'"
    "MANUAL¦docs/kez.6¦.BR F1 \" or \" ?¦.B F1¦row 8 names 'F1', the table 'F1 \\?'"
    "MANUAL¦docs/kez.6¦\n.TP\n.B F2\nthe scoresheet\n¦\n¦9 rows of keys, the table has 10"
    "MANUAL¦docs/kez.6¦\ndraw a card\n¦\ntake the top card of the deck\n¦"
    "README_MD¦README.md¦| `K` |¦| `C` |¦row 4 names 'C', the table 'K'"
    "PLAYER_README¦packaging/README¦\n  P     ¦\n  S     ¦row 3 names 'S', the table 'P'"
    "DESCRIPTION¦packaging/CMakeLists.txt¦F2 the scoresheet¦F3 the scoresheet¦does not name F2.*names F3, which is not a key in play"
    "METAINFO¦packaging/kez.metainfo.xml¦X hides¦D hides¦does not name X.*names D, which the table does not mark short"
    "ALIASES¦src/platform/core/key_aliases.cpp¦KeyAlias{\"?\", f1Key.plain}¦KeyAlias{\"?\", f1Key.plain}, KeyAlias{\"/\", functionKey(2).plain}¦an alias the table does not write, 'F2 or /'"
    "COMMANDS¦src/screen/input.cpp¦\"dpkqynbgrx\"¦\"dpkqynbgrxh\"¦command letter H, which the table lacks")
foreach(plant IN LISTS plants)
  string(REPLACE "¦" ";" fields "${plant}")
  list(GET fields 0 place)
  list(GET fields 1 file)
  list(GET fields 2 from)
  list(GET fields 3 to)
  list(GET fields 4 expected)
  get_filename_component(name "${file}" NAME)
  set(copy "${WORK}/${name}")
  file(READ "${ROOT}/${file}" text)
  string(REPLACE "${from}" "${to}" planted "${text}")
  if(planted STREQUAL text)
    message(FATAL_ERROR "${file} has no '${from}' to plant a difference in")
  endif()
  file(WRITE "${copy}" "${planted}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -D${place}=${copy}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_player_keys.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # CMake wraps its messages
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${file} with '${to}' for '${from}', words alone, failed:\n${out}")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "${file} with '${to}' for '${from}' passed the keys check")
  elseif(NOT out MATCHES "${name}[^:]*: ${expected}")
    message(FATAL_ERROR "${file} with '${to}' for '${from}' failed, but not with "
                        "'${expected}':\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "every planted key was caught, and changed words alone passed")
