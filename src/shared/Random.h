#pragma once

#include <cstdint>
#include <random>

// Uniform over [low, high], both included, drawn from `generator` alike in every
// build whatever its standard library.
int drawBetween(std::mt19937& generator, int low, int high);

// The game's one source of chance. Seeded unpredictably at start; tests seed it.
class Random {
public:
    static int between(int low, int high); // uniform over [low, high], both included
    static void seed(std::uint32_t value);

private:
    static std::mt19937 generator;
};
