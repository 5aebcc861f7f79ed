# The page's icons are kept in the source, since the web build (emscripten)
# cannot run kez-icon: each must be what kez-icon makes now.
#
#   cmake -DICON=kez-icon -DICONS=src/platform/web/icons -DWORK=folder -P web_icons.cmake
file(MAKE_DIRECTORY ${WORK})
file(GLOB kept ${ICONS}/kez-*.png)
if(NOT kept)
  message(FATAL_ERROR "no icons in ${ICONS}")
endif()
foreach(icon ${kept})
  get_filename_component(name ${icon} NAME)
  string(REGEX REPLACE "^kez-(maskable-)?([0-9]+)\\.png$" "\\2" size ${name})
  set(kind "")
  if(name MATCHES "^kez-maskable-")
    set(kind --maskable)
  endif()
  execute_process(COMMAND ${ICON} ${kind} ${size} ${WORK}/${name} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "kez-icon ${size} failed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${icon}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} is not the icon kez-icon makes: scripts/update-web-icons.sh "
                        "makes the page's icons anew")
  endif()
endforeach()
