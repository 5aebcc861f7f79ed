# The game in a web page: the web platform, and the program that plays the
# game on it, linked into kez.js and kez.wasm beside the page, index.html,
# its style, scripts, icons and manifest, in the folder `site` of the
# build, with the service worker that keeps them all for play offline. The
# game's waits keep its stack through Asyncify, so its loops and pauses run
# unchanged while the browser runs.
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

# The build's identity stamped on kez.wasm and kez.js, and the page,
# index.html, written with it and with its own style and scripts: the page
# runs only files of its own build.
set(KEZ_PAGE_INLINE
  page.css page_start.js page_reader.js page_fit.js page_keys.js page_touch.js page_leave.js
  page_offline.js)
list(TRANSFORM KEZ_PAGE_INLINE PREPEND ${KEZ_PAGE_SOURCES}/)
find_program(KEZ_PYTHON3 python3 REQUIRED)
add_custom_command(
  OUTPUT ${KEZ_SITE}/index.html
  COMMAND ${KEZ_PYTHON3} ${KEZ_PAGE_SOURCES}/stamp_build.py ${KEZ_SITE} ${KEZ_PAGE_SOURCES}/index.html
  DEPENDS kez_web_page $<TARGET_FILE:kez_web_page> ${KEZ_PAGE_SOURCES}/index.html
          ${KEZ_PAGE_SOURCES}/stamp_build.py ${KEZ_PAGE_INLINE}
  VERBATIM)

# The page's other files as they are, and the files the service worker
# keeps: those, the page and the game.
set(KEZ_PAGE_FILES
  manifest.webmanifest
  icons/kez-32.png icons/kez-180.png icons/kez-192.png icons/kez-512.png
  icons/kez-maskable-512.png)
foreach(file ${KEZ_PAGE_FILES})
  configure_file(${KEZ_PAGE_SOURCES}/${file} ${KEZ_SITE}/${file} COPYONLY)
endforeach()
set(KEZ_SITE_FILES index.html ${KEZ_PAGE_FILES} kez.js kez.wasm)

# The service worker names its cache by a hash of every file it keeps, so
# each build that changes one of them is a new worker.
list(TRANSFORM KEZ_PAGE_FILES PREPEND ${KEZ_PAGE_SOURCES}/ OUTPUT_VARIABLE KEZ_PAGE_SOURCE_FILES)
add_custom_command(
  OUTPUT ${KEZ_SITE}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${KEZ_SITE} "-DFILES=${KEZ_SITE_FILES}"
          -DTEMPLATE=${KEZ_PAGE_SOURCES}/service_worker.js -DOUTPUT=${KEZ_SITE}/service_worker.js
          -P ${KEZ_PAGE_SOURCES}/site_version.cmake
  DEPENDS kez_web_page $<TARGET_FILE:kez_web_page> ${KEZ_SITE}/index.html ${KEZ_PAGE_SOURCE_FILES}
          ${KEZ_PAGE_INLINE}
          ${KEZ_PAGE_SOURCES}/service_worker.js ${KEZ_PAGE_SOURCES}/site_version.cmake
  VERBATIM)
add_custom_target(kez_web_site ALL DEPENDS ${KEZ_SITE}/service_worker.js)
