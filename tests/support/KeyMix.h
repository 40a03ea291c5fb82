#pragma once

#include "shared/Random.h"

#include <SDL.h>
#include <cstdint>
#include <random>
#include <vector>

struct KeyStroke {
    SDL_Keycode key;
    bool pressed;
    Uint16 modifiers;
    bool repeat;
};

// A player mashing the keyboard: presses and releases of the arrows, the space
// bar, R and keys the game ignores, some with Shift held, some auto-repeated.
class KeyMix {
public:
    explicit KeyMix(std::uint32_t seed) : draws_(seed) {}

    // The strokes that arrive during one frame: mostly none, at most a few.
    std::vector<KeyStroke> nextFrame();

private:
    // The game's own mapping, so that a seed mashes the same keys in every build.
    int below(int bound) { return drawBetween(draws_, 0, bound - 1); }
    SDL_Keycode anyKey();

    std::mt19937 draws_;
};
