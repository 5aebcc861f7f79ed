# The format check: a file as .clang-format makes it passes, the same file
# with one badly formatted line fails and is named.
#
#   cmake -DFORMAT=scripts/format.sh -DSAMPLE=<a formatted .cpp> -DWORK=<a folder in the tree> -P check_format.cmake
file(MAKE_DIRECTORY "${WORK}")
# The copies keep the sample's name, which tells the formatter its own header.
get_filename_component(name "${SAMPLE}" NAME)
set(formatted "${WORK}/formatted/${name}")
set(planted_file "${WORK}/planted/${name}")
file(READ "${SAMPLE}" text)
file(WRITE "${formatted}" "${text}")
string(REPLACE "namespace kez {" "namespace kez {\nint   planted ( int x ){return x;}" planted "${text}")
if(planted STREQUAL text)
  message(FATAL_ERROR "${SAMPLE} has no line to plant the badly formatted one after")
endif()
file(WRITE "${planted_file}" "${planted}")

execute_process(COMMAND "${FORMAT}" --check "${formatted}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(err MATCHES "not available here")
  message(STATUS "skipped: ${err}")
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a formatted file failed the check (${result}):\n${out}${err}")
endif()
execute_process(COMMAND "${FORMAT}" --check "${planted_file}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT out MATCHES "planted/${name}")
  message(FATAL_ERROR "the planted line passed the check, or the file was not named (${result}):\n${out}${err}")
endif()
message(STATUS "the formatted file passed, the planted one failed and was named")
