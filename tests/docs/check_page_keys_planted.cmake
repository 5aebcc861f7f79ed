# The page's keys check against planted differences, planted in a copy of
# the table rather than in the page, whose layout is its own: a key the
# on-screen keys cannot type, and a key they type that the table lacks,
# must each fail and be named. Skipped where there is no chromium.
#
#   cmake -DKEYS=<keys.md> -DWEB=<src/platform/web> -DWORK=<a scratch folder>
#         [-DCHROMIUM=<chromium>] -P check_page_keys_planted.cmake

cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{KEZ_CHROMIUM})
  set(CHROMIUM "$ENV{KEZ_CHROMIUM}")
endif()
if(NOT CHROMIUM)
  message(STATUS "skipped: chromium is not installed (apt-get install chromium), or set KEZ_CHROMIUM")
  return()
endif()

# Each plant: the row replaced, its replacement, and the difference expected.
set(plants
    "<!-- keys in play: end¦| `F3` | planted | |\n<!-- keys in play: end¦no on-screen key types 'F3'"
    "| `Enter` | take what was typed, or the default |\n¦¦an on-screen key types 'Enter', which no row of the tables has")
file(READ "${KEYS}" text)
foreach(plant IN LISTS plants)
  string(REPLACE "¦" ";" fields "${plant}")
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(GET fields 2 expected)
  string(REPLACE "${from}" "${to}" planted "${text}")
  if(planted STREQUAL text)
    message(FATAL_ERROR "${KEYS} has no '${from}' to plant a difference in")
  endif()
  file(MAKE_DIRECTORY "${WORK}")
  file(WRITE "${WORK}/keys.md" "${planted}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKEYS=${WORK}/keys.md -DWEB=${WEB} -DWORK=${WORK}/page
            -DCHROMIUM=${CHROMIUM} -P ${CMAKE_CURRENT_LIST_DIR}/check_page_keys.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # CMake wraps its messages
  if(result EQUAL 0)
    message(FATAL_ERROR "the table with '${to}' for '${from}' passed the page's keys check")
  elseif(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the table with '${to}' for '${from}' failed, but not with "
                        "'${expected}':\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "every planted key was caught")
