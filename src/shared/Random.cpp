#include "shared/Random.h"

std::mt19937 Random::generator{std::random_device{}()};

int Random::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
}

void Random::seed(std::uint32_t value) {
    generator.seed(value);
}
