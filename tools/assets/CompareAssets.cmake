# Regenerates every asset into a fresh folder and compares each, byte for byte,
# with the committed copy the game loads. Run by ctest as
#   cmake -DGENERATOR=... -DOUT_DIR=... -DREFERENCE_DIR=... -P CompareAssets.cmake
cmake_minimum_required(VERSION 3.25)

set(assets
  p1tankU.gif p1tankD.gif p1tankL.gif p1tankR.gif
  enemy1U.gif enemy1D.gif enemy1L.gif enemy1R.gif
  enemymissile.gif steels.gif
  blast0.gif blast1.gif blast2.gif blast3.gif blast4.gif
  start.wav fire.wav hit.wav
)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${OUT_DIR} failed: ${status}")
endif()

set(problems "")
foreach(name IN LISTS assets)
  if(NOT EXISTS "${REFERENCE_DIR}/${name}")
    list(APPEND problems "${name}: missing from ${REFERENCE_DIR}")
  elseif(NOT EXISTS "${OUT_DIR}/${name}")
    list(APPEND problems "${name}: not made by the generator")
  else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                    "${OUT_DIR}/${name}" "${REFERENCE_DIR}/${name}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND problems "${name}: differs from the committed copy")
    endif()
  endif()
endforeach()

# A file the generator makes but this list misses would go unchecked.
file(GLOB made RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
foreach(name IN LISTS made)
  if(NOT name IN_LIST assets)
    list(APPEND problems "${name}: made by the generator but not compared here")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "img/ does not match its source (rebuild and run `make assets`):\n  ${report}")
endif()
list(LENGTH assets count)
message(STATUS "all ${count} assets match their source")
