# The include check against planted breaches: a copy of src/ with one file
# added that reaches above its layer must fail, naming that file and the
# layer it reaches. A file new to the card model's folder includes the
# screen, which builds on the card model.
#
#   cmake -DSOURCE_DIR=<the src folder> -DLAYERS=<architecture.md>
#         -DWORK=<a scratch folder> -P include_layers_planted.cmake

cmake_minimum_required(VERSION 3.25)

set(plants
    "cards/model/planted.h|screen/console.h|reaches screen from card_model"
    "platform/render/planted.cpp|platform/window/window_platform.h|reaches window from render"
    "platform/core/planted.h|game_state.h|reaches game_state from core")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" fields "${plant}")
  list(GET fields 0 file)
  list(GET fields 1 included)
  list(GET fields 2 expected)
  file(REMOVE_RECURSE "${WORK}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${WORK}")
  file(WRITE "${WORK}/${file}" "#pragma once\n#include \"${included}\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -DLAYERS=${LAYERS}
            -P ${CMAKE_CURRENT_LIST_DIR}/include_layers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result EQUAL 0)
    message(FATAL_ERROR "src/${file} including ${included} passed the include check")
  endif()
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # CMake wraps its messages
  if(NOT out MATCHES "src/${file}: #include \"${included}\" ${expected}")
    message(FATAL_ERROR "src/${file} including ${included} failed, but not with "
                        "'${expected}':\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "every planted include was caught")
