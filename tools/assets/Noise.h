#pragma once

#include <cstdint>

// Home-made chance, so that every machine draws and plays exactly the same
// assets: no library generator or distribution is involved.
namespace art {

// Marsaglia's xorshift32; the seed must not be zero.
class XorShift {
public:
    explicit constexpr XorShift(std::uint32_t seed) : state_(seed) {}

    constexpr std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // Uniform in [-1, 1).
    float signedUnit() { return unit() * 2 - 1; }

private:
    std::uint32_t state_;
};

// Smooth 2-D value noise in [0, 1), repeating nowhere; `seed` picks the field.
float valueNoise(float x, float y, std::uint32_t seed);

// Several octaves of value noise, each twice as fine and half as strong;
// still in [0, 1).
float fractalNoise(float x, float y, std::uint32_t seed, int octaves);

} // namespace art
