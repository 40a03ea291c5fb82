#include "platform/Video.h"

#include "shared/GameError.h"

#include <SDL.h>
#include <string>

// The page scales the canvas by whole numbers itself, so the canvas keeps the
// field's own pixels even on a HiDPI screen. A page has no display server to go
// away: the farewell is for closing, which SDL reports as a quit. SDL would
// sleep once more after every present, a second unwind and timer task a frame
// that costs the page CPU; the frame's own sleep (sleepFor) already gives the
// browser its turn to show it.
void startVideo(void (*)()) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw GameError(std::string("cannot initialise the display: ") + SDL_GetError());
}
