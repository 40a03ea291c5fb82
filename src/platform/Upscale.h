#pragma once

#include <SDL.h>

// Where the battlefield goes in a window: its top-left corner, and how many
// window pixels wide and high each of its pixels is drawn.
struct Placement {
    int scale = 1;
    int left = 0;
    int top = 0;
};

// Once the window holds the field twice over in both directions, the largest
// whole-number scale that fits; below that the field keeps its size. Centred
// either way: a window smaller than the field gets negative offsets and clips it.
Placement placeField(int windowWidth, int windowHeight, int fieldWidth, int fieldHeight);

// Copies all of `from` into `to` as `at` says, each pixel a square block (nearest
// neighbour), and leaves the rest of `to` alone. A scaled field must lie wholly
// inside `to`, as placeField's do.
void copyPlaced(SDL_Surface* from, SDL_Surface* to, const Placement& at);
