/*
 * Hands the pause to SDL_Delay, which can overrun with the system's scheduling.
 */
#include "platform/Sleep.h"

#include <SDL.h>

void sleepFor(unsigned milliseconds) {
    SDL_Delay(milliseconds);
}
