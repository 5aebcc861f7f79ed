# kez-shot's command line: help, the points it names the same as its
# manual page's and the kept pictures', status 2 with a line of refusal for a bad
# option or value, and the pointer moved through the game's input path.
function(expect_status status)
  execute_process(COMMAND ${SHOT} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE result WORKING_DIRECTORY ${WORK})
  if(NOT result EQUAL status)
    message(FATAL_ERROR "kez-shot ${ARGN}: status ${result}, expected ${status}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
  set(stdout "${out}" PARENT_SCOPE)
  set(stderr "${err}" PARENT_SCOPE)
endfunction()

expect_status(0 --version)
if(NOT output MATCHES "^kez-shot [0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed '${output}', not kez-shot and the version")
endif()
expect_status(0 --help)
foreach(word -o --scale --clock --mouse --pointer --blink --version options opening table help scoresheet
             boss hand-end)
  string(FIND "${output}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not describe ${word}")
  endif()
endforeach()

# The points --help names are the manual page's and those of the kept
# pictures, so that a new point comes with its page entry and its picture.
string(REGEX MATCH "POINT is one of:\n((  [^\n]*\n)*)" found "${output}")
string(REGEX MATCHALL "\n  [a-z-]+ " help_points "\n${CMAKE_MATCH_1}")
string(REGEX REPLACE "[\n ]" "" help_points "${help_points}")
file(READ "${MANUAL}" manual)
string(REGEX MATCH "The points are:\n((\\.TP\n[^\n]*\n[^\n]*\n)*)" found "${manual}")
string(REGEX MATCHALL "\\.TP\n\\.B [^\n]+" manual_points "${CMAKE_MATCH_1}")
list(TRANSFORM manual_points REPLACE "^\\.TP\n\\.B " "")
list(TRANSFORM manual_points REPLACE "\\\\-" "-")
file(STRINGS "${PICTURES}" pictures REGEX "^[a-z]")
list(TRANSFORM pictures REPLACE " .*$" "")
list(REMOVE_DUPLICATES pictures)
foreach(list manual_points pictures)
  set(sorted_help ${help_points})
  set(sorted_other ${${list}})
  list(SORT sorted_help)
  list(SORT sorted_other)
  if(NOT sorted_help OR NOT sorted_help STREQUAL sorted_other)
    message(FATAL_ERROR "--help names the points '${help_points}', ${list} '${${list}}'")
  endif()
endforeach()

foreach(bad "" "nowhere" "table;help" "table;--scale;9" "table;--scale;1.1" "table;--scale;0"
            "table;--scale" "table;--clock;86400"
            "table;--clock;-1" "table;--pointer;26,1" "table;--pointer;5" "opening;--pointer;5,5"
            "table;--blink;sometimes" "table;--frobnicate")
  expect_status(2 ${bad})
  if(NOT stdout STREQUAL "" OR NOT stderr MATCHES "^kez-shot: [^\n]+ \\(see kez-shot --help\\)\n$")
    message(FATAL_ERROR "kez-shot ${bad}: not one line of refusal:\n${output}")
  endif()
endforeach()

# The pointer moved onto a card: the cell it rests on comes back, the card's
# cell is inverted, and nothing else changes.
expect_status(0 table --mouse -o at-rest.png)
expect_status(0 table --pointer 16,7 -o on-card.png)
execute_process(COMMAND ${COMPARE} ${WORK}/at-rest.png ${WORK}/on-card.png OUTPUT_VARIABLE output)
if(NOT output MATCHES "in 2 cells" OR NOT output MATCHES "row 16, column 7:"
   OR NOT output MATCHES "row 21, column 40:")
  message(FATAL_ERROR "the pointer moved to row 16, column 7 should change that cell and the "
                      "one it rested on (row 21, column 40) alone:\n${output}")
endif()

# The boss screen's cursor, the one blinking cell, gone in the hidden phase.
expect_status(0 boss -o blink-shown.png)
expect_status(0 boss --blink hidden -o blink-hidden.png)
execute_process(COMMAND ${COMPARE} ${WORK}/blink-shown.png ${WORK}/blink-hidden.png
                OUTPUT_VARIABLE output)
if(NOT output MATCHES "in 1 cell;" OR NOT output MATCHES "row 1, column 5:")
  message(FATAL_ERROR "the hidden blink phase should hide the cursor at row 1, column 5 "
                      "alone:\n${output}")
endif()
