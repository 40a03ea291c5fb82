# The browser build, with Debian's emscripten. SDL2 and its add-ons come from
# tools/build-web-libraries.sh, whose prefix is QUELLBRAND_WEB_PREFIX: Debian's
# emscripten has no SDL2 port in its frozen cache, and its sysroot's SDL headers
# are SDL 1 under the same names, so the prefix's headers go first.
set(QUELLBRAND_WEB_PREFIX "" CACHE PATH "Where tools/build-web-libraries.sh installed the libraries")
set(QUELLBRAND_WEB_ICON "" CACHE FILEPATH "The game's icon as a PNG, drawn by make_icon on the host")
set(QUELLBRAND_WEB_OUTPUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page and its files go")
if(NOT EXISTS "${QUELLBRAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in QUELLBRAND_WEB_PREFIX (run tools/build-web-libraries.sh)")
endif()

# ASYNCIFY's stack holds the frames unwound while the game sleeps: only the
# sleep in the frame loop, 80 to 180 bytes deep as measured. make check-web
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

# The status line's font: just its characters, cut from an installed free CJK
# font, which keeps the download small. Its licence goes beside it.
set(web_font_text "敌方坦克剩余数量0123456789")
find_file(QUELLBRAND_WEB_FONT_SOURCE NAMES LXGWWenKai-Regular.ttf ukai.ttc
  PATHS /usr/share/fonts/truetype/lxgw-wenkai /usr/share/fonts/truetype/arphic NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUELLBRAND_WEB_FONT_SOURCE)
  message(FATAL_ERROR "No free CJK font to cut the status line's from (fonts-lxgw-wenkai or fonts-arphic-ukai)")
endif()
if(QUELLBRAND_WEB_FONT_SOURCE MATCHES "lxgw")
  set(web_font_family "LXGW WenKai")
  set(web_font_licence /usr/share/doc/fonts-lxgw-wenkai/copyright)
else()
  set(web_font_family "AR PL UKai CN")
  set(web_font_licence /usr/share/doc/fonts-arphic-ukai/copyright)
endif()
set(web_font ${CMAKE_CURRENT_BINARY_DIR}/data/fonts/status.ttf)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/data/fonts
  COMMAND pyftsubset ${QUELLBRAND_WEB_FONT_SOURCE} --font-number=0 --text=${web_font_text}
    --layout-features= --no-hinting --desubroutinize --output-file=${web_font}
  DEPENDS ${QUELLBRAND_WEB_FONT_SOURCE}
  COMMENT "Cutting the status line's characters from ${QUELLBRAND_WEB_FONT_SOURCE}")

include(${CMAKE_CURRENT_LIST_DIR}/Assets.cmake)
list(TRANSFORM quellbrand_assets PREPEND ${PROJECT_SOURCE_DIR}/img/ OUTPUT_VARIABLE web_assets)

# The page, its script, the wasm and the data, in the build folder's top.
function(quellbrand_web_page target)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/data)
  target_compile_definitions(quellbrand_platform PRIVATE WEB_FONT_PATH="fonts/status.ttf"
    WEB_FONT_FAMILY="${web_font_family}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(sdl_javascript_needs ${CMAKE_CURRENT_BINARY_DIR}/sdl-javascript-needs.json)
  file(WRITE ${sdl_javascript_needs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    # SDL_Delay in the frame loop sleeps through emscripten_sleep, which gives
    # the browser its turn; the stack holds the frames that are unwound meanwhile.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=${QUELLBRAND_ASYNCIFY_STACK}
    # Only the functions on the way to a sleep can be unwound: instrumenting
    # every function would double the code and slow every call.
    -sASYNCIFY_ONLY=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt
    # The game starts on the player's click (the page calls main), so the
    # start sound plays. FS lets a test take a file away before the start.
    -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=[callMain,FS]"
    -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
    # What SDL's own JavaScript calls, which emscripten adds only for its SDL
    # port; from a file, as the names' $ does not survive the build's shells.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_javascript_needs}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/img@img" "SHELL:--preload-file ${data}/fonts@fonts")
  set(out ${QUELLBRAND_WEB_OUTPUT})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
  add_custom_target(quellbrand_web_files
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
      ${out}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUELLBRAND_WEB_ICON} ${out}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_font_licence} ${out}/font-licence.txt
    DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html ${QUELLBRAND_WEB_ICON}
    BYPRODUCTS ${out}/index.html ${out}/icon.png ${out}/font-licence.txt)
  add_custom_target(quellbrand_web_font DEPENDS ${web_font})
  add_dependencies(${target} quellbrand_web_font quellbrand_web_files)
  # The preloaded files are packed at link time: a changed picture relinks.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_font} ${web_assets}
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt)
endfunction()
