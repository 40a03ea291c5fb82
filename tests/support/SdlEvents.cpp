/*
 * Points SDL at its dummy drivers and puts made-up input into SDL's own event queue. The drivers
 * are read when SDL's subsystems start, so useDummyDrivers() has to run before that.
 */
#include "SdlEvents.h"

// SDL's own setenv: Windows has none of the C library's.
void useDummyDrivers() {
    // The 1 replaces a driver already set in the environment; the 0 below keeps one.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool pushKey(SDL_Keycode key, bool pressed, Uint16 modifiers, bool repeat) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    // SDL_PushEvent returns 0 when an event filter drops the event and a negative number on an
    // error, so 1 alone means queued.
    return SDL_PushEvent(&event) == 1;
}

bool pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return SDL_PushEvent(&event) == 1;
}
