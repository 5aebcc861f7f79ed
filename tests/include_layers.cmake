# Every #include "..." under src/ against the layers: a folder includes
# itself and the folders it builds on, never one above it. Fails with every
# file and include that breaks the rule.
#
#   cmake -DSOURCE_DIR=<the src folder> -P include_layers.cmake

# What each layer may include besides itself. The seam is src/platform/*
# without its subfolders; each platform (src/platform/<name>/) and the
# renderer stand on the seam, the platforms that draw pixels on the renderer
# too; cards and screen include each other, since drawing a card shows it
# and the table shows the hands.
set(game_base mouse game_state seam)
set(may_include_seam "")
set(may_include_platform seam)
set(may_include_platform/window render seam)   # the platforms that draw pixels
set(may_include_platform/web render seam)
set(may_include_render seam)
set(may_include_game_state seam)
set(may_include_mouse game_state seam)
set(may_include_cards screen ${game_base})
set(may_include_screen cards ${game_base})
set(may_include_players cards screen ${game_base})
set(may_include_flow players cards screen ${game_base})
set(may_include_driver flow players cards screen platform/headless ${game_base})

# The layer of a path relative to src/: seam, platform/<name>, render,
# game_state, a game folder, driver, program (the files at the top), or ""
# for a place the table does not know.
function(layer_of path out)
  if(path MATCHES "^platform/[^/]+$")
    set(layer seam)
  elseif(path MATCHES "^(platform/[^/]+)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path STREQUAL "game_state.h")
    set(layer game_state)
  elseif(path MATCHES "^(render|cards|screen|mouse|players|flow|driver)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^[^/]+$")
    set(layer program)
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Whether a file of layer `from` may include one of layer `to`.
function(may_include from to out)
  set(allowed FALSE)
  if(from STREQUAL "program" OR from STREQUAL to)
    set(allowed TRUE)
  elseif(from MATCHES "^platform/" AND NOT DEFINED may_include_${from})
    list(FIND may_include_platform "${to}" at)
    if(NOT at EQUAL -1)
      set(allowed TRUE)
    endif()
  elseif(DEFINED may_include_${from})
    list(FIND may_include_${from} "${to}" at)
    if(NOT at EQUAL -1)
      set(allowed TRUE)
    endif()
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# The breaches of one file, appended to the list named by `out`.
function(check_file file out)
  set(found ${${out}})
  layer_of("${file}" from)
  if(from STREQUAL "")
    list(APPEND found "src/${file}: its folder is not in the table of layers")
    set(${out} ${found} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    layer_of("${included}" to)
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
