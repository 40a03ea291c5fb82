# The 64-bit Windows build (cmake/mingw-w64-x86_64.cmake): one self-contained
# GUI program, SDL and its libraries linked statically from
# tools/build-libraries.sh windows, and the C, C++ and thread runtimes with them,
# so the zip needs no DLL beyond Windows' own.

include(${CMAKE_CURRENT_LIST_DIR}/StaticSdl.cmake)

# giflib, for the tests' picture writer, lies in the libraries' prefix too.
include_directories(${QUELLBRAND_WINDOWS_PREFIX}/include)
link_directories(${QUELLBRAND_WINDOWS_PREFIX}/lib)
# The game has its own main(): SDL's would only convert arguments it never reads.
# _USE_MATH_DEFINES: M_PI and its kin, which strict C++17 hides on Windows.
add_compile_definitions(SDL_MAIN_HANDLED UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _USE_MATH_DEFINES)
# No link time in the PE header: two builds of one commit give the same exe.
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp
  $<$<CONFIG:Release>:-s>)

# The icon is drawn by make_icon, which runs on the build machine: a native
# build passes it in.
set(QUELLBRAND_MAKE_ICON "" CACHE FILEPATH "make_icon from a native build of this project")
set(QUELLBRAND_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)

# The exe's icon, version information and manifest.
function(quellbrand_windows_program)
  set_target_properties(quellbrand PROPERTIES WIN32_EXECUTABLE ON)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/windows)
  set(pngs)
  foreach(size 64 128 256)
    list(APPEND pngs ${resources}/icon-${size}.png)
    add_custom_command(OUTPUT ${resources}/icon-${size}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}
      COMMAND ${QUELLBRAND_MAKE_ICON} ${PROJECT_SOURCE_DIR}/img/p1tankU.gif ${size}
        ${resources}/icon-${size}.png
      DEPENDS ${QUELLBRAND_MAKE_ICON} ${PROJECT_SOURCE_DIR}/img/p1tankU.gif
      COMMENT "Making the ${size}-pixel icon from the player's tank")
  endforeach()
  add_custom_command(OUTPUT ${resources}/quellbrand.ico
    COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/pack-ico.sh ${resources}/quellbrand.ico ${pngs}
    DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/tools/windows/pack-ico.sh)
  configure_file(${QUELLBRAND_WINDOWS_DIR}/quellbrand.manifest.in ${resources}/quellbrand.manifest
    @ONLY)
  configure_file(${QUELLBRAND_WINDOWS_DIR}/quellbrand.rc.in ${resources}/quellbrand.rc @ONLY)
  set_source_files_properties(${resources}/quellbrand.rc PROPERTIES
    OBJECT_DEPENDS "${resources}/quellbrand.ico;${resources}/quellbrand.manifest")
  target_sources(quellbrand PRIVATE ${resources}/quellbrand.rc)

  # The zip players download: one folder with the program, its pictures and
  # sounds, how to play, and the licences of the game and of every library and
  # runtime inside.
  set(zip_name quellbrand-${PROJECT_VERSION}-windows-x64.zip)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/zip)
  set(top quellbrand-${PROJECT_VERSION})
  set(README_TITLE "Quellbrand ${PROJECT_VERSION} for Windows (64-bit)")
  string(REGEX REPLACE "." "=" README_RULE "${README_TITLE}")
  configure_file(${QUELLBRAND_WINDOWS_DIR}/README.txt.in ${resources}/README.txt @ONLY)
  # The runtimes linked into the exe (-static): mingw-w64's C runtime and
  # winpthreads, GCC's libstdc++ and libgcc. Their licences ask for their notices
  # to go with the program: those of the toolchain's Debian packages, and the GPL
  # to which GCC's runtime exception is added.
  set(runtimes ${resources}/runtime-licences)
  configure_file(/usr/share/doc/mingw-w64-x86-64-dev/copyright ${runtimes}/mingw-w64-runtime.txt COPYONLY)
  configure_file(/usr/share/doc/g++-mingw-w64-x86-64-posix/copyright ${runtimes}/gcc-runtime.txt COPYONLY)
  configure_file(/usr/share/common-licenses/GPL-3 ${runtimes}/GPL-3.txt COPYONLY)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${zip_name}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/${top}/licences
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quellbrand> ${stage}/${top}/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/img ${stage}/${top}/img
    COMMAND ${CMAKE_COMMAND} -E copy ${resources}/README.txt ${stage}/${top}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/${top}/licences/quellbrand-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUELLBRAND_WINDOWS_PREFIX}/licences ${stage}/${top}/licences
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${runtimes} ${stage}/${top}/licences
    COMMAND ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh ${CMAKE_CURRENT_BINARY_DIR}/${zip_name}
      ${stage} ${top}
    DEPENDS quellbrand ${resources}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
      ${runtimes}/mingw-w64-runtime.txt ${runtimes}/gcc-runtime.txt ${runtimes}/GPL-3.txt
      ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh
    COMMENT "Packing ${zip_name}")
  add_custom_target(windows_zip ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${zip_name})
endfunction()
