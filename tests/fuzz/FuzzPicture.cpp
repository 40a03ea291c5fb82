// Each input is a picture file's bytes, which the game takes as it takes a file
// it has read from img/: the checks of its blocks and codes, the decode, the
// conversion to the window's format, and one draw onto the 700 x 500 window, on
// SDL's dummy video driver.
#include "assets/Picture.h"
#include "game/MainGame.h"
#include "shared/GameError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    MainGame::openDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(bytes), size);
    try {
        Picture::decode("picture.gif", file, MainGame::window).draw(MainGame::window, 0, 0);
    } catch (const GameError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
