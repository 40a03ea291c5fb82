#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writers for the two file formats the game reads. The asset generator and the
// tests' fixture pictures and sounds both go through these, so a fixture is a
// file of exactly the kind the game meets in img/.
namespace assetio {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;         // at most 256 colours
    std::vector<std::uint8_t> pixels; // width * height palette indices, row by row
    int transparentIndex = -1;        // -1: every pixel is drawn
};

// Writes a single-image GIF; throws std::runtime_error naming the path on failure.
void writeGif(const std::string& path, const IndexedImage& image);

// Writes 16-bit PCM mono WAV; throws std::runtime_error naming the path on failure.
void writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

} // namespace assetio
