#pragma once

#include "shared/FreeWith.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

// A controller's press or release in the keyboard's terms, so the keys' rules
// stay in one place. SDLK_UNKNOWN: the event means nothing to the game.
struct KeyChange {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool pressed = false;
};

// The game controllers plugged in: the d-pad and the left stick are the arrows,
// the south face button is space and Start is R. Every pad steers the one tank.
class Controllers {
public:
    // Starts SDL's game-controller subsystem and opens the pads already there.
    // Without it the game plays on by keyboard.
    void start();
    // Opens and closes pads as they come and go, and turns their buttons and
    // stick into key changes.
    KeyChange translate(const SDL_Event& event);
    void closeAll() { pads.clear(); }
    std::size_t count() const { return pads.size(); }

    // The stick is pushed once its longer axis reaches PUSHED (43 % of its travel)
    // and back once both are inside CENTRED (24 %, the usual dead zone of a worn
    // stick): the gap keeps a stick resting at the edge from flickering. It turns
    // to the other axis only once that is 1.5 times the one it follows (11 degrees
    // past the diagonal), so a stick held near a diagonal keeps its way.
    static constexpr int PUSHED = 14000;
    static constexpr int CENTRED = 8000;
    static constexpr int TURN_RATIO_NUMERATOR = 3;
    static constexpr int TURN_RATIO_DENOMINATOR = 2;

private:
    struct Pad {
        std::unique_ptr<SDL_GameController, FreeWith<SDL_GameControllerClose>> controller;
        SDL_JoystickID id = -1;
        int stickX = 0;
        int stickY = 0;
        SDL_Keycode stick = SDLK_UNKNOWN; // the arrow the stick holds down
        std::uint8_t dpadHeld = 0;        // a bit for each d-pad arrow held
    };

    void open(int deviceIndex);
    KeyChange close(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);
    Pad* stillPlugged(SDL_JoystickID id);
    static KeyChange button(Pad& pad, const SDL_ControllerButtonEvent& event);
    static KeyChange axis(Pad& pad, const SDL_ControllerAxisEvent& event);

    std::vector<Pad> pads;
};
