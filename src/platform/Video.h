#pragma once

// Starts SDL's video on a display that can be seen, with the system's hints and
// variables, or throws GameError with one line that keeps SDL's own reason. On
// X11 the loss of the server is a quit: `farewell` runs and the process ends at
// once with status 0.
void startVideo(void (*farewell)());
