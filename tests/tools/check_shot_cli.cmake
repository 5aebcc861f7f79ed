# kez-shot's command line: help, status 2 with a message for a bad option or
# value, and the pointer moved through the game's input path.
function(expect_status status)
  execute_process(COMMAND ${SHOT} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE result WORKING_DIRECTORY ${WORK})
  if(NOT result EQUAL status)
    message(FATAL_ERROR "kez-shot ${ARGN}: status ${result}, expected ${status}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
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
foreach(bad "" "nowhere" "table;help" "table;--scale;9" "table;--scale;1.1" "table;--scale;0"
            "table;--scale" "table;--clock;86400"
            "table;--clock;-1" "table;--pointer;26,1" "table;--pointer;5" "opening;--pointer;5,5"
            "table;--blink;sometimes" "table;--frobnicate")
  expect_status(2 ${bad})
  if(NOT output MATCHES "kez-shot: ")
    message(FATAL_ERROR "kez-shot ${bad}: no message")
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
