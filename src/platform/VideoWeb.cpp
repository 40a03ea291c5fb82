#include "platform/Video.h"

#include "shared/GameError.h"

#include <SDL.h>
#include <string>

// The page scales the canvas by whole numbers itself, so the canvas keeps the
// field's own pixels even on a HiDPI screen. A page has no display server to go
// away: the farewell is for closing, which SDL reports as a quit.
void startVideo(void (*)()) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw GameError(std::string("cannot initialise the display: ") + SDL_GetError());
}
