#pragma once

#include "shared/WindowFill.h"

#include <SDL.h>

// How a bare frame clears its window: with SDL's own fill, the yardstick any SDL
// program has, or with the game's fill of whole rows.
enum class BareClear { Sdl, GameFill };

// The least a frame on a 700 x 500 window can do: clear it, drain the events that
// are pending, present it. The game's frames are measured against this floor.
// Returns false when a quit request was among the events.
inline bool bareFrame(SDL_Window* window, SDL_Surface* surface, BareClear clear) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    if (clear == BareClear::Sdl)
        SDL_FillRect(surface, nullptr, black);
    else
        fillWhole(surface, black);
    SDL_PumpEvents();
    SDL_Event event;
    bool quit = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        quit = quit || event.type == SDL_QUIT;
    SDL_UpdateWindowSurface(window);
    return !quit;
}
