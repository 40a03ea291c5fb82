#include "platform/Sleep.h"

#include <emscripten.h>

// ASYNCIFY unwinds the game to the browser and back. SDL's own yield after each
// present is switched off (startVideo), so this is the page's one turn a frame.
void sleepFor(unsigned milliseconds) {
    emscripten_sleep(milliseconds);
}
