#pragma once

#include "platform/Output.h"

#include <exception>

// What the program does with a failure that ends it: the message as one line,
// and status 1. Tests run parts of the game through it as well, so they see a
// failure exactly as a player would.
template <typename Run> int reportingFailure(Run&& run) {
    try {
        run();
        return 0;
    } catch (const std::exception& failure) {
        reportFailure(failure.what());
        return 1;
    }
}

// The program: the game, its failure reported as above.
int playGame();
