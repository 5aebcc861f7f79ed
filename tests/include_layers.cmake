# Every #include "..." under src/ against the table of layers in
# docs/architecture.md: a file includes its own layer and the layers it
# builds on, never one above. Fails with every file and include that breaks
# the rule.
#
#   cmake -DSOURCE_DIR=<the src folder> -DLAYERS=<architecture.md> -P include_layers.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/layers.cmake)

# Whether a file of layer `from` may include one of layer `to`.
function(may_include from to out)
  kez_layers_below(${from} below)
  if(from STREQUAL to OR to IN_LIST below)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The breaches of one file, appended to the list named by `out`.
function(check_file file out)
  set(found ${${out}})
  kez_layer_of("${file}" from)
  if(from STREQUAL "")
    list(APPEND found "src/${file}: no layer of the table takes in this file")
    set(${out} ${found} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    kez_layer_of("${included}" to)
    may_include("${from}" "${to}" allowed)
    if(included MATCHES "^generated/")
      # made by the build, beside the layer that includes it
    elseif(NOT EXISTS "${SOURCE_DIR}/${included}")
      list(APPEND found "src/${file}: #include \"${included}\" names no file under src/")
    elseif(NOT allowed)
      list(APPEND found "src/${file}: #include \"${included}\" reaches ${to} from ${from}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()
kez_read_layers("${LAYERS}")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(breaches "")
foreach(file IN LISTS files)
  check_file("${file}" breaches)
endforeach()
list(LENGTH files checked)
if(breaches)
  list(JOIN breaches "\n" text)
  message(FATAL_ERROR "includes against the layers:\n${text}")
endif()
message(STATUS "${checked} files, every include within its layers")
