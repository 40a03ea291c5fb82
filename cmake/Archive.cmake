# A download packed from a folder staged afresh in STAGE: FOLDERS are made
# first, then COPY takes pairs of a source and its place under STAGE, in order;
# a source ending in / is a folder, copied whole (into a place ending in /, a
# file keeps its name). ENTRIES, at STAGE's top, are packed into the archive, a
# .zip or a .tar.gz, the same bytes from every build (tools/pack-reproducibly.sh).
function(quellbrand_archive archive)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STAGE;COMMENT" "FOLDERS;COPY;ENTRIES;DEPENDS")
  set(commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${arg_STAGE})
  set(folders ${arg_FOLDERS})
  list(TRANSFORM folders PREPEND ${arg_STAGE}/)
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folders})
  set(copies ${arg_COPY})
  while(copies)
    list(POP_FRONT copies source place)
    if(source MATCHES "/$")
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${arg_STAGE}/${place})
    else()
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${source} ${arg_STAGE}/${place})
    endif()
  endwhile()
  add_custom_command(OUTPUT ${archive}
    ${commands}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh ${archive} ${arg_STAGE} ${arg_ENTRIES}
    DEPENDS ${arg_DEPENDS} ${PROJECT_SOURCE_DIR}/tools/pack-reproducibly.sh
    COMMENT ${arg_COMMENT})
endfunction()
