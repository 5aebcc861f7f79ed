# Runs kez-sim on the fixed run named in the reference file and compares the
# signature it prints with the one kept there.
file(STRINGS ${EXPECTED} lines)
list(GET lines 0 arguments)
list(GET lines 1 expected)
separate_arguments(arguments)
execute_process(COMMAND ${SIM} ${arguments} --no-progress
                OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kez-sim failed (${result}):\n${output}")
endif()
string(REGEX MATCH "signature +([0-9a-f]+)" found "${output}")
if(NOT CMAKE_MATCH_1 STREQUAL expected)
  message(FATAL_ERROR "signature ${CMAKE_MATCH_1}, expected ${expected}: the games played "
                      "differently. If the change is meant, put the new signature in "
                      "tools/expected_signature.txt.\n${output}")
endif()
