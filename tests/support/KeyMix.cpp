/*
 * Produces a repeatable stream of keystrokes: nextFrame decides how many a frame gets, then draws
 * each one's key, press or release, Shift and repeat. All draws come from one generator, so their
 * number and order decide what a seed yields.
 */
#include "KeyMix.h"

namespace {

struct WeightedKey {
    SDL_Keycode key;
    int weight;
};

constexpr WeightedKey KEYS[] = {
    {SDLK_LEFT, 5},   {SDLK_RIGHT, 5},  {SDLK_UP, 5},   {SDLK_DOWN, 5},
    {SDLK_SPACE, 6},  {SDLK_r, 4},      {SDLK_a, 1},    {SDLK_LSHIFT, 1},
    {SDLK_RETURN, 1}, {SDLK_ESCAPE, 1}, {SDLK_KP_8, 1}, {SDLK_TAB, 1},
};

constexpr int totalWeight() {
    int total = 0;
    for (const auto& key : KEYS)
        total += key.weight;
    return total;
}

// Out of 20 frames: 10 bring nothing, 7 one stroke, 3 two.
constexpr int FRAME_SHARES = 20;
constexpr int NO_STROKE_SHARES = 10;
constexpr int ONE_STROKE_SHARES = 7;
constexpr int SHIFT_IN = 4;  // one stroke in 4 has a Shift held
constexpr int REPEAT_IN = 8; // one press in 8 is the keyboard's auto-repeat

} // namespace

SDL_Keycode KeyMix::anyKey() {
    // Walks the table, taking each weight off the draw until it falls inside one. The weights add
    // up to 36, so a draw of 22 passes the four arrows (20) and, with 2 left, lands on space.
    int draw = below(totalWeight());
    for (const auto& key : KEYS) {
        if (draw < key.weight)
            return key.key;
        draw -= key.weight;
    }
    return SDLK_UNKNOWN;
}

std::vector<KeyStroke> KeyMix::nextFrame() {
    const int share = below(FRAME_SHARES);
    const int strokes = share < NO_STROKE_SHARES                       ? 0
                        : share < NO_STROKE_SHARES + ONE_STROKE_SHARES ? 1
                                                                       : 2;
    std::vector<KeyStroke> frame;
    for (int i = 0; i < strokes; ++i) {
        const SDL_Keycode key = anyKey();
        const bool pressed = below(2) == 0;
        const Uint16 shift = below(SHIFT_IN) == 0 ? (below(2) ? KMOD_LSHIFT : KMOD_RSHIFT) : 0;
        // A release is never a repeat, and takes no draw for it.
        const bool repeat = pressed && below(REPEAT_IN) == 0;
        frame.push_back({key, pressed, shift, repeat});
    }
    return frame;
}
