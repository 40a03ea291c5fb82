#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <string>
#include <vector>

// What a run of the real game binary left behind.
struct GameRun {
    ChildExit exit;
    std::string out;
    std::string err;
};

// Runs build/quellbrand in `folder` with extra environment entries ("NAME=value"),
// killing it after `timeoutSeconds` (grown by TIME_SCALE, as every limit on the game).
GameRun runGame(const std::filesystem::path& folder, const std::vector<std::string>& env,
                int timeoutSeconds = 10);

// Waits up to `timeoutSeconds`, grown by TIME_SCALE, for `child` to end, kills it
// if it has not, and takes what it wrote.
GameRun awaitGame(ChildProcess& child, int timeoutSeconds);
