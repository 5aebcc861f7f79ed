# Writes the page's service worker from its template: the files it keeps,
# and the version of the site, a hash of those files' own hashes.
#
#   cmake -DSITE=folder "-DFILES=index.html;kez.js;..." -DTEMPLATE=service_worker.js
#         -DOUTPUT=folder/service_worker.js -P site_version.cmake
set(hashes "")
set(names "")
foreach(file ${FILES})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}  ${file}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KEZ_SITE_VERSION)
list(JOIN names ", " KEZ_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
