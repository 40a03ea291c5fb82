// The tests run once more on sdl2-compat where it is installed beside classic
// SDL2. A wrong library path would leave SDL's dynamic API quietly on classic
// SDL2 and that pass proving nothing, so the run says which it asked for.
#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

bool sdl3Loaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libSDL3.so") != std::string::npos)
            return true;
    return false;
}

TEST(SdlImplementationTest, IsTheOneTheRunAsksFor) {
    const char* asked = std::getenv("QUELLBRAND_SDL");
    if (!asked)
        GTEST_SKIP() << "this run names no SDL implementation";
    SDL_version running{};
    SDL_GetVersion(&running); // the first call loads what SDL_DYNAMIC_API names
    EXPECT_EQ(sdl3Loaded(), std::string(asked) == "sdl2-compat")
        << "asked for " << asked << ", running SDL " << int(running.major) << "."
        << int(running.minor) << "." << int(running.patch);
}

} // namespace
