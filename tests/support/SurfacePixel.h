#pragma once

#include <SDL.h>

// The raw value of the pixel at (x, y), read at the surface's own width: SDL
// keeps a pixel in the machine's byte order, so copying its bytes into the
// first bytes of a Uint32 would put them in the high ones on a big-endian one.
Uint32 rawPixel(const SDL_Surface* surface, int x, int y);
