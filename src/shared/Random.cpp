#include "shared/Random.h"

std::mt19937 Random::generator{std::random_device{}()};

// std::mt19937's numbers are fixed by the standard, but each standard library
// maps them to a range its own way, so a seed played different battles in the
// browser. This is libstdc++'s mapping (Lemire's multiply-and-reject, unbiased),
// written out so that every build draws alike and seeded battles stay the same.
int drawBetween(std::mt19937& generator, int low, int high) {
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
    // All of int: its count of values, 2^32, would wrap to 0, and one draw is
    // already uniform over it.
    if (span == UINT32_MAX)
        return static_cast<int>(static_cast<std::uint32_t>(low) + generator());
    const std::uint32_t range = span + 1;
    std::uint64_t product = std::uint64_t{generator()} * range;
    auto lowBits = static_cast<std::uint32_t>(product);
    if (lowBits < range) {
        const std::uint32_t threshold = -range % range;
        while (lowBits < threshold) {
            product = std::uint64_t{generator()} * range;
            lowBits = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(low) +
                            static_cast<std::uint32_t>(product >> 32));
}

int Random::between(int low, int high) {
    return drawBetween(generator, low, high);
}

void Random::seed(std::uint32_t value) {
    generator.seed(value);
}
