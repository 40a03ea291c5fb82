#pragma once

#include "GameFixture.h"

#include <functional>

// Runs `play` in a forked child the way the program's entry runs the game: a
// failure ends it with its message on standard error and status 1, and the end
// of `play` with status 0. The child's standard output and error come back, as
// from a run of the game binary.
GameRun runInChild(const std::function<void()>& play, int timeoutSeconds = 30);
