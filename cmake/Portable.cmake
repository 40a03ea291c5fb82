# The portable Linux build: one program for any x86-64 (or aarch64) Linux
# desktop, built on Debian 11 of that machine (tools/build-linux-portable.sh),
# whose glibc is the oldest it needs.
# SDL and its libraries are linked in from QUELLBRAND_PORTABLE_PREFIX
# (tools/build-libraries.sh linux-portable), never a system's own; SDL loads the
# desktop's display and sound libraries itself when it starts. fontconfig is
# the system's, with its configuration.
set(QUELLBRAND_PORTABLE_PREFIX "" CACHE PATH "Where tools/build-libraries.sh linux-portable installed the libraries")
set(QUELLBRAND_PORTABLE_ICON "" CACHE FILEPATH "The game's 256-pixel icon, drawn by make_icon on the build machine")
set(QUELLBRAND_PORTABLE_OUTPUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the tarball goes")
# First, so that SDL2_ttf's freetype is the prefix's too.
list(PREPEND CMAKE_PREFIX_PATH ${QUELLBRAND_PORTABLE_PREFIX})
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${package} REQUIRED CONFIG PATHS ${QUELLBRAND_PORTABLE_PREFIX} NO_DEFAULT_PATH)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/StaticSdl.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Archive.cmake)
# The game's freetype stays its own: fontconfig brings the system's, and
# neither may answer for the other's symbols.
add_link_options(-static-libgcc -static-libstdc++ -Wl,--exclude-libs,ALL -Wl,--as-needed
  $<$<CONFIG:Release>:-s>)

include(${CMAKE_CURRENT_LIST_DIR}/StatusFont.cmake)
# Relative to the tarball's top folder, where the program finds it beside its bin/.
set(QUELLBRAND_PORTABLE_FONT fonts/status.ttf)

# The machine as the tarball's name gives it, and as its README.txt does.
set(QUELLBRAND_PORTABLE_MACHINE ${CMAKE_SYSTEM_PROCESSOR})
if(CMAKE_SYSTEM_PROCESSOR STREQUAL x86_64)
  set(QUELLBRAND_PORTABLE_MACHINE_NAME x86-64)
else()
  set(QUELLBRAND_PORTABLE_MACHINE_NAME ${CMAKE_SYSTEM_PROCESSOR})
endif()

# quellbrand-<version>-linux-<machine>.tar.gz, unpacking into quellbrand-<version>/:
# the launcher, the program, the pictures and sounds, the status line's font,
# how to play, the licences, the icon and a desktop entry.
function(quellbrand_portable_tarball)
  set(name quellbrand-${PROJECT_VERSION})
  set(tarball ${QUELLBRAND_PORTABLE_OUTPUT}/${name}-linux-${QUELLBRAND_PORTABLE_MACHINE}.tar.gz)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/portable)
  set(font ${CMAKE_CURRENT_BINARY_DIR}/${QUELLBRAND_PORTABLE_FONT})
  set(sources ${PROJECT_SOURCE_DIR}/packaging/portable)
  set(desktop_id io.github.quellbrand.Quellbrand)
  quellbrand_status_font(${font})
  configure_file(${sources}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
  quellbrand_archive(${tarball} STAGE ${stage}
    FOLDERS ${name}/bin ${name}/fonts ${name}/licences/quellbrand ${name}/licences/status-font
    COPY ${sources}/quellbrand.sh ${name}/quellbrand
      $<TARGET_FILE:quellbrand> ${name}/bin/
      ${PROJECT_SOURCE_DIR}/img/ ${name}/img
      ${font} ${name}/fonts/
      ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${name}/
      ${PROJECT_SOURCE_DIR}/LICENSE ${name}/licences/quellbrand/
      ${QUELLBRAND_STATUS_FONT_LICENCE} ${name}/licences/status-font/
      ${QUELLBRAND_PORTABLE_PREFIX}/licences/ ${name}/licences
      ${PROJECT_SOURCE_DIR}/packaging/${desktop_id}.desktop ${name}/
      ${QUELLBRAND_PORTABLE_ICON} ${name}/${desktop_id}.png
    ENTRIES ${name}
    DEPENDS quellbrand ${font} ${sources}/quellbrand.sh ${CMAKE_CURRENT_BINARY_DIR}/README.txt
      ${PROJECT_SOURCE_DIR}/LICENSE ${QUELLBRAND_PORTABLE_ICON}
    COMMENT "Packing ${name}-linux-${QUELLBRAND_PORTABLE_MACHINE}.tar.gz")
  add_custom_target(portable_tarball ALL DEPENDS ${tarball})
endfunction()
