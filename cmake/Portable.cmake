# The portable Linux build: one program for any x86-64 Linux desktop, built on
# Debian 11 (tools/build-linux-portable.sh), whose glibc is the oldest it needs.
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
# The game's freetype stays its own: fontconfig brings the system's, and
# neither may answer for the other's symbols.
add_link_options(-static-libgcc -static-libstdc++ -Wl,--exclude-libs,ALL -Wl,--as-needed
  $<$<CONFIG:Release>:-s>)

include(${CMAKE_CURRENT_LIST_DIR}/StatusFont.cmake)
# Relative to the tarball's top folder, where the program finds it beside its bin/.
set(QUELLBRAND_PORTABLE_FONT fonts/status.ttf)

# quellbrand-<version>-linux-x86_64.tar.gz, unpacking into quellbrand-<version>/:
# the launcher, the program, the pictures and sounds, the status line's font,
# how to play, the licences, the icon and a desktop entry.
function(quellbrand_portable_tarball)
  set(name quellbrand-${PROJECT_VERSION})
  set(tarball ${QUELLBRAND_PORTABLE_OUTPUT}/${name}-linux-x86_64.tar.gz)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/portable)
  set(folder ${stage}/${name})
  set(font ${CMAKE_CURRENT_BINARY_DIR}/${QUELLBRAND_PORTABLE_FONT})
  set(sources ${PROJECT_SOURCE_DIR}/packaging/portable)
  set(desktop_id io.github.quellbrand.Quellbrand)
  quellbrand_status_font(${font})
  configure_file(${sources}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
  add_custom_command(OUTPUT ${tarball}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/bin ${folder}/fonts
      ${folder}/licences/quellbrand ${folder}/licences/status-font
    COMMAND ${CMAKE_COMMAND} -E copy ${sources}/quellbrand.sh ${folder}/quellbrand
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quellbrand> ${folder}/bin/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/img ${folder}/img
    COMMAND ${CMAKE_COMMAND} -E copy ${font} ${folder}/fonts/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${folder}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${folder}/licences/quellbrand/
    COMMAND ${CMAKE_COMMAND} -E copy ${QUELLBRAND_STATUS_FONT_LICENCE} ${folder}/licences/status-font/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUELLBRAND_PORTABLE_PREFIX}/licences ${folder}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${desktop_id}.desktop ${folder}/
    COMMAND ${CMAKE_COMMAND} -E copy ${QUELLBRAND_PORTABLE_ICON} ${folder}/${desktop_id}.png
    COMMAND tar -C ${stage} --sort=name --owner=0 --group=0 --numeric-owner -czf ${tarball} ${name}
    DEPENDS quellbrand ${font} ${sources}/quellbrand.sh ${CMAKE_CURRENT_BINARY_DIR}/README.txt
      ${PROJECT_SOURCE_DIR}/LICENSE ${QUELLBRAND_PORTABLE_ICON}
    COMMENT "Packing ${name}-linux-x86_64.tar.gz")
  add_custom_target(portable_tarball ALL DEPENDS ${tarball})
endfunction()
