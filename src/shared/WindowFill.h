#pragma once

#include <SDL.h>
#include <algorithm>

// Fills a whole surface with one colour. SDL_FillRect streams its stores past the
// cache, so every picture drawn next, and the display's read of the frame, start
// from memory; plain stores of whole rows keep the window in the cache and cost
// about a tenth. Other pixel sizes than 32 bits are left to SDL.
inline void fillWhole(SDL_Surface* surface, Uint32 colour) {
    if (surface->format->BytesPerPixel != 4) {
        SDL_FillRect(surface, nullptr, colour);
        return;
    }
    auto* row = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row), surface->w, colour);
}
