# Runs each benchmark of kez-bench once, as a check that it still runs and
# measures: no figure is compared with anything.
execute_process(COMMAND ${BENCH} --benchmark_min_time=0
                        --benchmark_filter=WholeGame|SpinnerStep|WholeScreenPresent|TerminalBytes/everyCell:0/order:0|TerminalStart|WholePicture|BlinkRedraw|PageReading
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR output MATCHES "ERROR OCCURRED" OR NOT output MATCHES "bytes_per_changed_cell=")
  message(FATAL_ERROR "kez-bench did not run through (${result}):\n${output}\n${errors}")
endif()
