/*
 * Searches this process's own memory map for a loaded SDL3 library, since SDL2's functions look
 * the same to a caller either way.
 */
#include "SdlImplementation.h"

#include <SDL.h>
#include <fstream>
#include <string>

bool runsOnSdl3() {
    SDL_version running{};
    SDL_GetVersion(&running); // the first call loads what SDL_DYNAMIC_API names
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libSDL3.so") != std::string::npos)
            return true;
    // Also the answer where /proc is absent: getline then fails at once.
    return false;
}
