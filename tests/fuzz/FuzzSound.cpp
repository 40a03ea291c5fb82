// Each input is a sound file the game loads as it loads one from img/: the
// mixer's load and the cut-short check, on SDL's dummy audio driver.
#include "ScratchFile.h"

#include "shared/GameError.h"
#include "sound/Music.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const ScratchFile file("sound.wav");
    file.write(bytes, size);
    try {
        Music{file.path()};
    } catch (const GameError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
