// The tests run once more on sdl2-compat where it is installed beside classic
// SDL2. A wrong library path would leave SDL's dynamic API quietly on classic
// SDL2 and that pass proving nothing, so the run says which it asked for.
#include "SdlImplementation.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(SdlImplementationTest, IsTheOneTheRunAsksFor) {
    const char* asked = std::getenv("QUELLBRAND_SDL");
    if (!asked)
        GTEST_SKIP() << "this run names no SDL implementation";
    EXPECT_EQ(runsOnSdl3(), std::string(asked) == "sdl2-compat") << "asked for " << asked;
}

} // namespace
