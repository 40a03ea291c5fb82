# For the tests built for another system (Windows, the browser): GoogleTest
# from Debian's source package, built with the game, and the test support that
# needs no display server.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

set(support ${CMAKE_CURRENT_LIST_DIR})
add_library(quellbrand_test_support STATIC ${support}/BattleSetup.cpp
  ${support}/FixtureFiles.cpp ${support}/ScratchFolder.cpp ${support}/SdlEvents.cpp
  ${support}/TextLines.cpp ${support}/GameFixture.cpp)
target_include_directories(quellbrand_test_support PUBLIC ${support})
target_link_libraries(quellbrand_test_support PUBLIC quellbrand_core quellbrand_assetio gtest)
