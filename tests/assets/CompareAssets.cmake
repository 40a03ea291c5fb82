# Regenerates every asset into a fresh folder and compares each, byte for byte,
# with the committed copy the game loads. Run by ctest as
#   cmake -DGENERATOR=... -DOUT_DIR=... -DREFERENCE_DIR=... -P CompareAssets.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Assets.cmake)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${OUT_DIR} failed: ${status}")
endif()

set(problems "")
foreach(name IN LISTS quellbrand_assets)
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
  if(NOT name IN_LIST quellbrand_assets)
    list(APPEND problems "${name}: made by the generator but not compared here")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "img/ does not match its source (rebuild and run `make assets`):\n  ${report}")
endif()
list(LENGTH quellbrand_assets count)
message(STATUS "all ${count} assets match their source")
