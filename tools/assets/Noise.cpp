/*
 * Repeatable noise computed from coordinates and a seed alone, with no stored state. A point's
 * four surrounding lattice corners are hashed and blended by eased fractions, and octaves of that
 * are averaged by weight.
 */
#include "Noise.h"

#include <cmath>

namespace art {
namespace {

// An integer mix of lattice coordinates into well-spread bits.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                      (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // The 24 bits kept fit a float exactly, so the result stops just short of 1.
    return static_cast<float>(hash(x, y, seed) >> 8) / 16777216.0f;
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float valueNoise(float x, float y, std::uint32_t seed) {
    // Floor, not truncation: -0.25 falls in cell -1 with fraction 0.75, so fractions stay
    // non-negative left of zero.
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const auto ix = static_cast<std::int32_t>(cellX);
    const auto iy = static_cast<std::int32_t>(cellY);
    const float tx = smooth(x - cellX);
    const float ty = smooth(y - cellY);
    const float top = mix(lattice(ix, iy, seed), lattice(ix + 1, iy, seed), tx);
    const float bottom = mix(lattice(ix, iy + 1, seed), lattice(ix + 1, iy + 1, seed), tx);
    return mix(top, bottom, ty);
}

float fractalNoise(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 1, total = 0, scale = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * valueNoise(x * scale, y * scale, seed + 101u * octave);
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    // Two octaves weigh 1 + 0.5, so their sum is divided by 1.5; `octaves` must be at least 1.
    return sum / total;
}

} // namespace art
