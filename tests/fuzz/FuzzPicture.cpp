// Each input is a picture file the game loads as it loads one from img/: the
// cut-short check, the decode, the conversion to the window's format, and one
// draw onto the 700 x 500 window, on SDL's dummy video driver.
#include "ScratchFile.h"

#include "game/MainGame.h"
#include "shared/GameError.h"
#include "shared/Picture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    MainGame::openDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const ScratchFile file("picture.gif");
    file.write(bytes, size);
    try {
        Picture::load(file.path(), MainGame::window).draw(MainGame::window, 0, 0);
    } catch (const GameError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
