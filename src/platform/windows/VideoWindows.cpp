#include "platform/Video.h"

#include "shared/GameError.h"

#include <SDL.h>
#include <string>

// The window closes through SDL's own quit event on Windows; there is no display
// server to lose, so `farewell` has nothing to do here.
void startVideo(void (*)()) {
    // The manifest declares per-monitor awareness; the hint keeps SDL from
    // asking for less, so that a window at 150 % gets real pixels and the game's
    // whole-number scaling works on them instead of Windows blurring a stretch.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw GameError(std::string("cannot initialise the display: ") + SDL_GetError());
}
