# The page's on-screen keys against docs/keys.md, by what they type: the
# page's own index.html with page_keys.js as its only script, every button
# pressed in headless chromium, and the keys typed compared with every key
# of the tables: each must be typed (a key after "or" may be, as another way
# to type the one before it), letters in either case, and nothing else.
# Skipped where there is no chromium.
#
#   cmake -DKEYS=<keys.md> -DWEB=<src/platform/web> -DWORK=<a scratch folder>
#         [-DCHROMIUM=<chromium>] -P check_page_keys.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/player_keys.cmake)

if(DEFINED ENV{KEZ_CHROMIUM})
  set(CHROMIUM "$ENV{KEZ_CHROMIUM}")
endif()
if(NOT CHROMIUM)
  message(STATUS "skipped: chromium is not installed (apt-get install chromium), or set KEZ_CHROMIUM")
  return()
endif()

# The keys a row of the tables asks the on-screen keys to type, as the page
# names them: one character for a letter, a digit or Space, the name for
# the rest.
set(characters "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")
function(kez_typed_keys row out)
  string(REGEX REPLACE "\\|.*$" "" row "${row}")
  string(REGEX REPLACE " or [^ ]+" "" row "${row}")
  separate_arguments(tokens UNIX_COMMAND "${row}")
  set(keys "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^([0-9A-Z])-([0-9A-Z])$")
      string(FIND "${characters}" "${CMAKE_MATCH_1}" first)
      string(FIND "${characters}" "${CMAKE_MATCH_2}" last)
      foreach(at RANGE ${first} ${last})
        string(SUBSTRING "${characters}" ${at} 1 key)
        list(APPEND keys "${key}")
      endforeach()
    elseif(token MATCHES "^([0-9]+)-([0-9]+)$")
      foreach(number RANGE ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        string(REGEX MATCHALL "." digits "${number}")
        list(APPEND keys ${digits})
      endforeach()
    elseif(token STREQUAL "Space")
      list(APPEND keys " ")
    else()
      list(APPEND keys "${token}")
    endif()
  endforeach()
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

kez_key_table("${KEYS}" "keys in play" play)
kez_key_table("${KEYS}" "keys of the options screen" options)
set(wanted "")
set(allowed "")  # the wanted keys, and the keys after "or", which the page may type too
foreach(row IN LISTS play options)
  kez_typed_keys("${row}" keys)
  list(APPEND wanted ${keys})
  string(REGEX MATCHALL " or [^ |]+" others "${row}")
  list(TRANSFORM others REPLACE "^ or " "")
  list(APPEND allowed ${others})
endforeach()
list(REMOVE_DUPLICATES wanted)
list(APPEND allowed ${wanted})

# The page, its scripts replaced by the on-screen keys and the presser.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${WEB}/index.html" page)
string(REGEX REPLACE "<script[^>]*>[^<]*</script>\n?" "" page "${page}")
string(REPLACE "</body>" "<script src=\"page_keys.js\"></script>\n<script src=\"page_keys_typed.js\"></script>\n</body>" page "${page}")
file(WRITE "${WORK}/index.html" "${page}")
file(COPY "${WEB}/page_keys.js" "${CMAKE_CURRENT_LIST_DIR}/page_keys_typed.js" DESTINATION "${WORK}")
execute_process(
  COMMAND "${CHROMIUM}" --headless --no-sandbox --disable-gpu --no-first-run
          --disable-background-networking --user-data-dir=${WORK}/profile
          --dump-dom "file://${WORK}/index.html"
  RESULT_VARIABLE result OUTPUT_VARIABLE dom ERROR_VARIABLE errors TIMEOUT 120)
if(NOT dom MATCHES "<pre id=\"kez-typed\">([^<]*)</pre>")
  message(FATAL_ERROR "chromium showed no keys typed (${result}):\n${errors}")
endif()
set(json "${CMAKE_MATCH_1}")
foreach(entity "&lt;|<" "&gt;|>" "&amp;|&")
  string(REPLACE "|" ";" entity "${entity}")
  list(GET entity 0 from)
  list(GET entity 1 to)
  string(REPLACE "${from}" "${to}" json "${json}")
endforeach()

set(typed "")
string(JSON count LENGTH "${json}")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(at RANGE ${last})
    string(JSON key GET "${json}" ${at})
    string(LENGTH "${key}" length)
    if(length EQUAL 1)
      string(TOUPPER "${key}" key)
    endif()
    list(APPEND typed "${key}")
  endforeach()
endif()

set(differences "")
foreach(key IN LISTS wanted)
  if(NOT key IN_LIST typed)
    list(APPEND differences "no on-screen key types '${key}'")
  endif()
endforeach()
foreach(key IN LISTS typed)
  if(NOT key IN_LIST allowed)
    list(APPEND differences "an on-screen key types '${key}', which no row of the tables has")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(differences)
  list(JOIN differences "\n" text)
  message(FATAL_ERROR "${WEB}/page_keys.js against ${KEYS}:\n${text}")
endif()
list(LENGTH typed count)
message(STATUS "the on-screen keys type ${count} keys, every key of the tables and no other")
