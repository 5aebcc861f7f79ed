# Makes a picture with kez-shot and compares it with the one kept.
#
#   cmake -DSHOT=kez-shot -DCOMPARE=kez_picture_compare -DKEPT=kept.png
#         -DMADE=made.png "-DOPTIONS=point option..." -P check_picture.cmake
separate_arguments(OPTIONS)
execute_process(COMMAND ${SHOT} ${OPTIONS} -o ${MADE} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kez-shot ${OPTIONS} failed (${result}):\n${output}")
endif()
execute_process(COMMAND ${COMPARE} ${KEPT} ${MADE} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${output}The game draws this screen differently now. If the change is "
                      "meant, make the kept pictures anew with scripts/update-pictures.sh "
                      "and look at them.")
endif()
