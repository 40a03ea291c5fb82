# The game's icon is the player's tank, drawn by make_icon (packaging/MakeIcon.cpp)
# at each size a system asks for. Builds that cannot run what they build are
# given a native build's make_icon.
set(QUELLBRAND_ICON_PICTURE ${PROJECT_SOURCE_DIR}/img/p1tankU.gif)

# The icons <FOLDER>/<PREFIX><size>.png for each of SIZES, drawn by MAKE_ICON
# (the make_icon target or program); their paths go into <files_var>.
function(quellbrand_make_icons files_var)
  cmake_parse_arguments(PARSE_ARGV 1 icon "" "MAKE_ICON;FOLDER;PREFIX" "SIZES")
  # A target is run by its path, which CMake leaves out of a cross build's
  # command when given the bare name: there qemu runs it.
  set(program ${icon_MAKE_ICON})
  if(TARGET ${icon_MAKE_ICON})
    set(program $<TARGET_FILE:${icon_MAKE_ICON}>)
  endif()
  set(files)
  foreach(size IN LISTS icon_SIZES)
    set(file ${icon_FOLDER}/${icon_PREFIX}${size}.png)
    add_custom_command(OUTPUT ${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_FOLDER}
      COMMAND ${program} ${QUELLBRAND_ICON_PICTURE} ${size} ${file}
      DEPENDS ${icon_MAKE_ICON} ${QUELLBRAND_ICON_PICTURE}
      COMMENT "Making the ${size}-pixel icon from the player's tank")
    list(APPEND files ${file})
  endforeach()
  set(${files_var} ${files} PARENT_SCOPE)
endfunction()
