# GoogleTest for every build, and the one way a test program is made of it.
# Linux takes Debian's; a build for another system (Windows, the browser) and
# the portable build build it from Debian's source package with the game and
# its flags, whose targets bear the same GTest:: names.
if(CMAKE_CROSSCOMPILING OR QUELLBRAND_PORTABLE)
  # Without threads in the browser, as SDL's build there is.
  if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Debian 11's GoogleTest, 1.10, names its targets without them.
  foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
  # emcmake names node with a flag of old nodes that today's refuse.
  if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    find_program(QUELLBRAND_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# The programs the tests of a ctest label need, built together by the target
# tests_<label> (tools/check-arch.sh builds only those of the labels it runs).
function(quellbrand_label_needs label)
  if(NOT TARGET tests_${label})
    add_custom_target(tests_${label})
  endif()
  if(ARGN)
    add_dependencies(tests_${label} ${ARGN})
  endif()
endfunction()

# A test program of SOURCES on the test support and GoogleTest's main, its
# tests found for ctest under PREFIX, with the test PROPERTIES given. On Windows
# they are found when ctest runs, in check-windows.sh's fresh Wine prefix, not
# at build time, and named windows.<PREFIX><test>; the browser's run under node
# and take longer to start.
function(quellbrand_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "SOURCES;PROPERTIES")
  # Here: the module leaves the path of its discovery script in the scope it
  # is included in, and a test found when ctest runs needs it.
  include(GoogleTest)
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE quellbrand_test_support GTest::gtest_main)
  set(prefix ${arg_PREFIX})
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
    set(prefix windows.${prefix})
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${QUELLBRAND_NODE})
    set(discovery DISCOVERY_TIMEOUT 60)
  else()
    math(EXPR listing_timeout "30 * ${QUELLBRAND_TEST_TIME_SCALE}")
    set(discovery DISCOVERY_TIMEOUT ${listing_timeout})
  endif()
  if(prefix)
    list(APPEND discovery TEST_PREFIX ${prefix})
  endif()
  if(arg_PROPERTIES)
    # ctest's limit grows with the programs' own (tests/support/CMakeLists.txt).
    list(FIND arg_PROPERTIES TIMEOUT at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      list(GET arg_PROPERTIES ${at} timeout)
      math(EXPR timeout "${timeout} * ${QUELLBRAND_TEST_TIME_SCALE}")
      list(REMOVE_AT arg_PROPERTIES ${at})
      list(INSERT arg_PROPERTIES ${at} ${timeout})
    endif()
    list(FIND arg_PROPERTIES LABELS at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      list(GET arg_PROPERTIES ${at} label)
      quellbrand_label_needs(${label} ${name})
    endif()
    list(APPEND discovery PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${name} ${discovery})
endfunction()
