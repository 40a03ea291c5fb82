# SDL's static packages name their targets -static; the game links the plain names.
foreach(library SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} INTERFACE IMPORTED)
    target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
  endif()
endforeach()
