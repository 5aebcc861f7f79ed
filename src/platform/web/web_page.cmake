# The game in a web page: the web platform, and the program that plays the
# game on it, linked into kez.js and kez.wasm beside the page, index.html, in
# the folder `site` of the build. The game's waits keep its stack through
# Asyncify, so its loops and pauses run unchanged while the browser runs.
set(KEZ_PAGE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web)
set(KEZ_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)

kez_layer(web)

add_executable(kez_web_page src/web_main.cpp)
set_target_properties(kez_web_page PROPERTIES
  OUTPUT_NAME kez
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${KEZ_SITE}
  LINK_DEPENDS "${KEZ_PAGE_SOURCES}/page.js;${KEZ_PAGE_SOURCES}/page_library.js")
target_link_libraries(kez_web_page PRIVATE kez_game kez_web kez_warnings)
target_link_options(kez_web_page PRIVATE
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=[kez_page_wait]
  # The locals of every call under a wait, kept while the browser runs (a
  # wait at Player 1's prompt keeps under 1 KiB of them).
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  "SHELL:--pre-js ${KEZ_PAGE_SOURCES}/page.js"
  "SHELL:--js-library ${KEZ_PAGE_SOURCES}/page_library.js")

configure_file(${KEZ_PAGE_SOURCES}/index.html ${KEZ_SITE}/index.html COPYONLY)
