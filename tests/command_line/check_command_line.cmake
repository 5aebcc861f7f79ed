# A program's command line: --help and --version answered at once, without
# the game starting (it would end with status 1 here, where there is no
# terminal and no display), and anything else refused in one line.
#   cmake -DPROGRAM=<path> -DNAME=<name> -DVERSION=<version> -P check_command_line.cmake
function(run out_status out_stdout out_stderr)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          ${PROGRAM} ${ARGN}
                  INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr TIMEOUT 20)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_stdout} "${stdout}" PARENT_SCOPE)
  set(${out_stderr} "${stderr}" PARENT_SCOPE)
endfunction()

set(failures "")
function(fail text)
  set(failures "${failures}${NAME} ${text}\n" PARENT_SCOPE)
endfunction()

foreach(help --help -h)
  run(status stdout stderr ${help})
  if(NOT status EQUAL 0 OR NOT stderr STREQUAL "")
    fail("${help}: status ${status}, standard error '${stderr}'")
  elseif(NOT stdout MATCHES "^usage: ${NAME} \\[-h \\| --help \\| --version\\]\n" OR
         NOT stdout MATCHES "-h, --help  this text\n  --version   the version\n$")
    fail("${help} printed no summary of the command line:\n${stdout}")
  endif()
endforeach()

run(status stdout stderr --version)
if(NOT status EQUAL 0 OR NOT stdout STREQUAL "${NAME} ${VERSION}\n" OR NOT stderr STREQUAL "")
  fail("--version: status ${status}, printed '${stdout}' and '${stderr}'")
endif()

foreach(bad "--bogus" "play" "--help;extra" "--version;--help" "-")
  run(status stdout stderr ${bad})
  string(REPLACE ";" " " shown "${bad}")
  string(REGEX MATCHALL "\n" lines "${stderr}")
  list(LENGTH lines count)
  if(NOT status EQUAL 2 OR NOT stdout STREQUAL "" OR NOT count EQUAL 1 OR
     NOT stderr MATCHES "^${NAME}: unknown argument '.*' \\(see ${NAME} --help\\)\n$")
    fail("${shown}: status ${status}, not 2 with one line of refusal: '${stdout}${stderr}'")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
