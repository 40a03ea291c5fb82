#pragma once

#include "KeyMix.h"

#include <cstdint>
#include <vector>

// A key stroke and the frame it arrives before.
struct TimedStroke {
    int frame; // counted from 1
    KeyStroke stroke;
};

// What a run showed: the things each demo exists to show are counted, so that a
// refreshed golden file cannot quietly stop showing them.
struct Tally {
    int steers = 0;   // steering echo lines
    int refusals = 0; // shots refused at the limit
    int wallsDestroyed = 0;
    int enemiesDestroyed = 0;
    int explosions = 0; // frames that showed an explosion
    int playerLosses = 0;
    int playersRemade = 0;
};

// A battle started from `seed` and played by `strokes` for `frames` frames.
struct Demo {
    const char* name;
    std::uint32_t seed;
    int frames;
    std::vector<TimedStroke> strokes;
    Tally atLeast;
};

const std::vector<Demo>& demos();
