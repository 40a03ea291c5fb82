#pragma once

#include <cstdint>
#include <random>

// The game's one source of chance. Seeded unpredictably at start; tests seed it.
class Random {
public:
    static int between(int low, int high); // uniform over [low, high], both included
    static void seed(std::uint32_t value);

private:
    static std::mt19937 generator;
};
