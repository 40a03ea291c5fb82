#pragma once

#include <SDL.h>

// SDL's dummy video driver, and its dummy sound driver unless one is named in
// the environment (the sound tests name "disk" to hear what was played): no
// display or sound card is needed, and a frame costs the game's own work.
void useDummyDrivers();

// Queues a key event as the keyboard would send it, or a request to quit;
// false, with SDL's reason in SDL_GetError(), if SDL refused it.
bool pushKey(SDL_Keycode key, bool pressed, Uint16 modifiers = KMOD_NONE, bool repeat = false);
bool pushQuit();
