# Finishes a browser build's folder once the game is linked; runs on its own too:
#   cmake -DFOLDER=<build-web> [-DPAGE=<configured index.html>] -P cmake/WebWorker.cmake
# Writes FOLDER/index.html (from PAGE, or in place) with the bytes its loading
# bar waits for, then FOLDER/service-worker.js with the SHA-256 of each file the
# page needs: a new build is a new worker, with a cache of its own. A file is
# written only when it changes, so an unchanged build packs no new zip.
if(NOT FOLDER)
  message(FATAL_ERROR "usage: cmake -DFOLDER=<build-web> [-DPAGE=<index.html>] -P WebWorker.cmake")
endif()
if(NOT PAGE)
  set(PAGE ${FOLDER}/index.html)
endif()

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} before)
    if(before STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# What the bar counts: the two files the page streams, as they arrive unpacked.
file(SIZE ${FOLDER}/quellbrand.wasm wasm_bytes)
file(SIZE ${FOLDER}/quellbrand.data data_bytes)
math(EXPR download_bytes "${wasm_bytes} + ${data_bytes}")
file(READ ${PAGE} page)
string(REGEX REPLACE "data-bytes=\"[0-9]*\"" "data-bytes=\"${download_bytes}\"" page "${page}")
write_if_changed(${FOLDER}/index.html "${page}")

# The icons by their names, whichever sizes the build makes.
file(GLOB icons RELATIVE ${FOLDER} ${FOLDER}/icon-*.png)
list(SORT icons)
set(files)
set(hashes)
foreach(name index.html quellbrand.js quellbrand.wasm quellbrand.data manifest.webmanifest ${icons})
  file(SHA256 ${FOLDER}/${name} hash)
  string(APPEND files "  '${name}': '${hash}',\n")
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 QUELLBRAND_WEB_BUILD)
string(REGEX REPLACE ",\n$" "" QUELLBRAND_WEB_FILES "${files}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/../web/service-worker.js worker)
string(CONFIGURE "${worker}" worker @ONLY)
write_if_changed(${FOLDER}/service-worker.js "${worker}")
