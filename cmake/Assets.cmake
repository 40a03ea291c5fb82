# The game's pictures and sounds in img/, made by tools/assets and installed with
# the game: the file names of the paths the game names in src/game/AssetPaths.h.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/game/AssetPaths.h asset_lines
  REGEX "\"img/[^\"]+\"")
string(REGEX MATCHALL "img/[^\"]+" quellbrand_assets "${asset_lines}")
list(TRANSFORM quellbrand_assets REPLACE "^img/" "")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/../src/game/AssetPaths.h)
endif()
