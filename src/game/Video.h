#pragma once

// Starts SDL's video on a display that can be seen, or throws GameError with one
// line: a driver SDL falls back to without a display (offscreen, dummy) is used
// only when the user names it in SDL_VIDEODRIVER. On X11 it also takes the
// framebuffer that suits the game, and makes the loss of the X server a quit:
// `farewell` runs and the process ends at once with status 0.
void startVideo(void (*farewell)());
