#pragma once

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
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(draws_); }
    SDL_Keycode anyKey();

    std::mt19937 draws_;
};
