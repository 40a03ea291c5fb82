#pragma once

// Whether SDL2's functions are served by sdl2-compat over SDL3 in this process
// (and so in the game it starts, which inherits its environment), rather than by
// classic SDL2. The two differ in ways the tests must expect.
bool runsOnSdl3();
