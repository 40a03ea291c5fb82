/*
 * Computes a sine wave in memory as 16-bit samples, then hands them to assetio to write.
 */
#include "Tone.h"

#include "AssetIO.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int TONE_RATE = 22050;

} // namespace

void writeTone(const std::string& path, int pitch, int milliseconds, int amplitude) {
    // Multiplying before dividing keeps parts of a second: 100 ms gives 22050 * 100 / 1000 = 2205
    // samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(TONE_RATE * milliseconds / 1000));
    // The amplitude is the peak sample value, so it must not exceed 32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(amplitude * std::sin(i * pitch * 2 * M_PI / TONE_RATE));
    assetio::writeWav(path, TONE_RATE, samples);
}
