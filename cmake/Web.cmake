# The browser build, with Debian's emscripten. SDL2 and its add-ons come from
# tools/build-libraries.sh web, whose prefix is QUELLBRAND_WEB_PREFIX: Debian's
# emscripten has no SDL2 port in its frozen cache, and its sysroot's SDL headers
# are SDL 1 under the same names, so the prefix's headers go first.
set(QUELLBRAND_WEB_PREFIX "" CACHE PATH "Where tools/build-libraries.sh web installed the libraries")
set(QUELLBRAND_MAKE_ICON "" CACHE FILEPATH "make_icon from a native build of this project")
set(QUELLBRAND_WEB_OUTPUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page and its files go")
if(NOT EXISTS "${QUELLBRAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in QUELLBRAND_WEB_PREFIX (run tools/build-libraries.sh web)")
endif()

# ASYNCIFY's stack holds the frames unwound while the game sleeps: only the
# sleep in the frame loop, 56 bytes deep as measured in every engine. make check-web
# checks that it stays within a quarter of this.
set(QUELLBRAND_ASYNCIFY_STACK 4096)

# -fexceptions: a GameError must reach the entry, which shows it on the page.
# -Oz and bitcode: the smallest download, the game optimised together with the
# libraries (built the same way) when it is linked.
add_compile_options(-sUSE_SDL=0 -fexceptions -Oz -flto)
add_link_options(-sUSE_SDL=0 -fexceptions -Oz)

# By path: emcc rewrites -lSDL2_mixer and the like into its own ports.
function(web_library target archive)
  add_library(${target} INTERFACE IMPORTED)
  target_link_libraries(${target} INTERFACE ${QUELLBRAND_WEB_PREFIX}/lib/${archive} ${ARGN})
endfunction()
web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 BEFORE INTERFACE
  ${QUELLBRAND_WEB_PREFIX}/include/SDL2 ${QUELLBRAND_WEB_PREFIX}/include)
web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${QUELLBRAND_WEB_PREFIX}/lib/libfreetype.a SDL2::SDL2)

include(${CMAKE_CURRENT_LIST_DIR}/StatusFont.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WebSleepCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)
set(web_font ${CMAKE_CURRENT_BINARY_DIR}/data/fonts/status.ttf)
# Opened from the root, whichever folder is current: the golden demos each run
# in a folder of their own.
set(web_font_path /fonts/status.ttf)
quellbrand_status_font(${web_font})

# The tab's icon; iOS's for a home screen; and the two a home screen takes
# from the manifest, the sizes Chromium asks of an installable page.
set(web_icon_sizes 64 180 192 512)

include(${CMAKE_CURRENT_LIST_DIR}/Assets.cmake)
list(TRANSFORM quellbrand_assets PREPEND ${PROJECT_SOURCE_DIR}/img/ OUTPUT_VARIABLE web_assets)
# One by one in name order: the packager would take a folder in the order the
# file system lists it, which differs from one disk to the next.
set(web_preload_assets ${quellbrand_assets})
list(SORT web_preload_assets)
list(TRANSFORM web_preload_assets REPLACE "(.+)"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/img/\\1@img/\\1")

# What SDL's own JavaScript calls, which emscripten adds only for its SDL port;
# from a file, as the names' $ does not survive the build's shells.
set(sdl_javascript_needs ${CMAKE_CURRENT_BINARY_DIR}/sdl-javascript-needs.json)
file(WRITE ${sdl_javascript_needs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
function(quellbrand_web_sdl_needs target)
  target_link_options(${target} PRIVATE -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_javascript_needs})
endfunction()

# The page, its script, the wasm and the data, in the build folder's top.
function(quellbrand_web_page target)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/data)
  target_compile_definitions(quellbrand_platform PRIVATE WEB_FONT_PATH="${web_font_path}"
    WEB_FONT_FAMILY="${QUELLBRAND_STATUS_FONT_FAMILY}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  quellbrand_web_sdl_needs(${target})
  target_link_options(${target} PRIVATE
    # The frame loop's sleepFor (src/platform/web/SleepWeb.cpp) unwinds to the
    # browser through emscripten_sleep and gives it its turn; the stack holds the
    # frames that are unwound meanwhile. SDL_Delay would not: under the
    # SDL_HINT_EMSCRIPTEN_ASYNCIFY=0 hint it spins.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=${QUELLBRAND_ASYNCIFY_STACK}
    # Only the functions on the way to a sleep can be unwound: instrumenting
    # every function would double the code and slow every call.
    -sASYNCIFY_ONLY=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt
    # The game starts on the player's click (the page calls main), so the
    # start sound plays. FS lets a test take a file away before the start.
    -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=[callMain,FS]"
    -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
    ${web_preload_assets} "SHELL:--preload-file ${data}/fonts@fonts")
  set(out ${QUELLBRAND_WEB_OUTPUT})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
  # The packager names the data by its absolute path, with a random id: both
  # become the same in every build.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/tools/web-fixed-data-name.sh ${out}/${target}.js
      ${out}/${target}.data)
  quellbrand_make_icons(icons MAKE_ICON ${QUELLBRAND_MAKE_ICON} FOLDER ${out} PREFIX icon-
    SIZES ${web_icon_sizes})
  list(TRANSFORM web_icon_sizes REPLACE "(.+)" "icon-\\1.png" OUTPUT_VARIABLE icon_names)
  # The page's title carries the version, written once in project().
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html @ONLY)
  add_custom_target(quellbrand_web_files
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUELLBRAND_STATUS_FONT_LICENCE}
      ${out}/font-licence.txt
    # The libraries' licences, and the game's, beside the page that carries them.
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUELLBRAND_WEB_PREFIX}/licences ${out}/licences
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/LICENSE
      ${out}/licences/quellbrand/LICENSE
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/index.html ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
      ${icons}
    BYPRODUCTS ${out}/manifest.webmanifest ${out}/font-licence.txt)
  # The page, with the bytes its loading bar counts, and the worker that keeps
  # the build's files for play offline: both from the linked files.
  add_custom_target(quellbrand_web_worker ALL
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${out} -DPAGE=${CMAKE_CURRENT_BINARY_DIR}/index.html
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebWorker.cmake
    BYPRODUCTS ${out}/index.html ${out}/service-worker.js)
  add_dependencies(quellbrand_web_worker ${target} quellbrand_web_files)
  add_custom_target(quellbrand_web_font DEPENDS ${web_font})
  add_dependencies(${target} quellbrand_web_font quellbrand_web_files)
  # The preloaded files are packed at link time: a changed picture relinks.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_font} ${web_assets}
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt)
  quellbrand_web_sleep_check(${target})

  # What a game portal takes: the page at the zip's root, and all it loads.
  set(zip quellbrand-${PROJECT_VERSION}-web.zip)
  set(page_files index.html service-worker.js manifest.webmanifest font-licence.txt licences
    ${target}.js ${target}.wasm ${target}.data)
  add_custom_command(OUTPUT ${out}/${zip}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh ${out}/${zip} ${out} ${page_files}
      ${icon_names}
    DEPENDS ${target} quellbrand_web_files ${icons} ${out}/index.html ${out}/service-worker.js
      ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
      ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh
    COMMENT "Packing ${zip}")
  add_custom_target(quellbrand_web_zip ALL DEPENDS ${out}/${zip})
endfunction()
