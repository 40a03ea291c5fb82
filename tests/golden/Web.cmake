# The golden demos built for the browser run under node (the test programs'
# emulator there, tests/support/GoogleTest.cmake), against the very files Linux
# and Windows compare with. Only they are built for the browser so far; left
# out, and why:
#   tests/behaviour: not yet built for the browser; the demos play the same
#     game code end to end, frames and echo lines. StartUpTest among them runs
#     the game as a child process, which node's single wasm process cannot;
#   tests/sound: SDL's disk sound driver, which records what is played, needs
#     threads, which this build of SDL has not;
#   tests/reliability: the game as a child process (fork, pipes, signals);
#     make check-web plays the page in Chromium instead;
#   StatusLineTest's font choice: fontconfig; the browser has one font, its own;
#   SdlImplementationTest, tests/e2e, packaging: Linux systems and desktops.

# giflib, for the fixture pictures the tests write: its library sources alone,
# from the pinned Debian source package, fetched once into the build folder.
set(giflib_sources ${CMAKE_BINARY_DIR}/sources)
if(NOT EXISTS ${giflib_sources}/.giflib)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-library-sources.sh ${giflib_sources} giflib
    OUTPUT_VARIABLE fetched ERROR_VARIABLE apt_lines RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "Cannot fetch giflib's source:\n${apt_lines}")
  endif()
  string(REGEX REPLACE "^giflib " "" fetched "${fetched}")
  file(WRITE ${giflib_sources}/.giflib "${fetched}")
endif()
file(READ ${giflib_sources}/.giflib giflib)
# The same files as the Windows prefix's giflib (tools/build-libraries.sh).
file(STRINGS ${PROJECT_SOURCE_DIR}/tools/giflib-sources.txt giflib_files)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/giflib-sources.txt)
list(TRANSFORM giflib_files PREPEND ${giflib}/)
list(TRANSFORM giflib_files APPEND .c)
add_library(gif STATIC ${giflib_files})
target_include_directories(gif PUBLIC ${giflib})
target_compile_options(gif PRIVATE -w)

# node's own files at their own paths (node-pre.js), the page's font where the
# page has it, the rest in memory.
set(mounted_folders "\"${PROJECT_SOURCE_DIR}\", \"${CMAKE_CURRENT_BINARY_DIR}\"")
configure_file(node-pre.js.in node-pre.js @ONLY)
quellbrand_web_sdl_needs(golden_tests)
target_link_options(golden_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME
  # node's fetch cannot read a file path, which emscripten would try for the wasm.
  -sWASM_ASYNC_COMPILATION=0 -lnodefs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_BINARY_DIR}/node-pre.js"
  "SHELL:--embed-file ${web_font}@${web_font_path}")
add_dependencies(golden_tests quellbrand_web_font)
set_property(TARGET golden_tests APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/node-pre.js ${web_font})
