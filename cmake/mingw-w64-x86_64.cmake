# Cross-builds for 64-bit Windows with Debian's mingw-w64. The posix thread
# model's compilers, since SDL's and the C++ runtime's threads need it; the
# libraries' prefix is QUELLBRAND_WINDOWS_PREFIX (from tools/build-libraries.sh windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(QUELLBRAND_WINDOWS_PREFIX "" CACHE PATH "Where the Windows builds of SDL2 and its libraries are installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELLBRAND_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${QUELLBRAND_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests run as Windows programs, under Wine.
find_program(QUELLBRAND_WINE NAMES wine64 wine)
if(QUELLBRAND_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELLBRAND_WINE})
endif()
