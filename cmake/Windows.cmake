# The 64-bit Windows build (cmake/mingw-w64-x86_64.cmake): one self-contained
# GUI program, SDL and its libraries linked statically from
# tools/build-libraries.sh windows, and the C, C++ and thread runtimes with them,
# so the zip needs no DLL beyond Windows' own.

include(${CMAKE_CURRENT_LIST_DIR}/StaticSdl.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Archive.cmake)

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
  quellbrand_make_icons(pngs MAKE_ICON ${QUELLBRAND_MAKE_ICON} FOLDER ${resources} PREFIX icon-
    SIZES 64 128 256)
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
  quellbrand_archive(${CMAKE_CURRENT_BINARY_DIR}/${zip_name} STAGE ${stage}
    FOLDERS ${top}/licences
    COPY $<TARGET_FILE:quellbrand> ${top}/
      ${PROJECT_SOURCE_DIR}/img/ ${top}/img
      ${resources}/README.txt ${top}/
      ${PROJECT_SOURCE_DIR}/LICENSE ${top}/licences/quellbrand-LICENSE.txt
      ${QUELLBRAND_WINDOWS_PREFIX}/licences/ ${top}/licences
      ${runtimes}/ ${top}/licences
    ENTRIES ${top}
    DEPENDS quellbrand ${resources}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
      ${runtimes}/mingw-w64-runtime.txt ${runtimes}/gcc-runtime.txt ${runtimes}/GPL-3.txt
    COMMENT "Packing ${zip_name}")
  add_custom_target(windows_zip ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${zip_name})
endfunction()
