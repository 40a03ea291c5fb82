// Each input is a sound file's bytes, which the game takes as it takes a file it
// has read from img/: the checks of its chunks and the mixer's load, on
// SDL's dummy audio driver.
#include "shared/GameError.h"
#include "sound/Music.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    try {
        Music("sound.wav", std::string(reinterpret_cast<const char*>(bytes), size));
    } catch (const GameError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
