/*
 * Generates the pictures and sounds the tests load, from two tables that pair each asset path with
 * a size and colour or a pitch. writeFixtures walks both tables and writes each entry by its path;
 * the lookup then picks the sound or the picture writer. Files land relative to the current
 * folder, so that must be set first.
 */
#include "FixtureFiles.h"

#include "game/AssetPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The highest fixture pitch, 3520 Hz, lies well below half this rate, so each tone can be
// represented.
constexpr int TONE_RATE = 22050;
constexpr int TONE_AMPLITUDE = 8000;

} // namespace

using namespace asset;

const std::vector<FixturePicture> FIXTURE_PICTURES = {
    {PLAYER_TANK[0], 44, 36, {250, 200, 0}}, {PLAYER_TANK[1], 40, 40, {250, 150, 0}},
    {PLAYER_TANK[2], 36, 44, {250, 100, 0}}, {PLAYER_TANK[3], 38, 42, {250, 50, 0}},
    {ENEMY_TANK[0], 48, 40, {0, 200, 200}},  {ENEMY_TANK[1], 46, 42, {0, 150, 200}},
    {ENEMY_TANK[2], 40, 48, {0, 100, 200}},  {ENEMY_TANK[3], 42, 46, {0, 50, 200}},
    {SHELL, 9, 7, {255, 255, 255}},          {WALL, 60, 50, {120, 120, 120}},
    {BLAST[0], 30, 30, {255, 0, 10}},        {BLAST[1], 30, 30, {255, 0, 20}},
    {BLAST[2], 30, 30, {255, 0, 30}},        {BLAST[3], 30, 30, {255, 0, 40}},
    {BLAST[4], 30, 30, {255, 0, 50}},
};

// Each sound its own pitch, so that recorded output and loaded bytes tell them apart.
const std::vector<FixtureSound> FIXTURE_SOUNDS = {
    {START_SOUND, 880}, {FIRE_SOUND, 1760}, {HIT_SOUND, 3520}};

const FixturePicture& fixture(const std::string& path) {
    for (const auto& picture : FIXTURE_PICTURES)
        if (path == picture.path)
            return picture;
    throw std::invalid_argument("no fixture picture " + path);
}

void writeFixture(const std::string& path) {
    // Sounds are tried first; a path in neither table falls through to fixture, which throws.
    for (const auto& sound : FIXTURE_SOUNDS)
        if (path == sound.path)
            return writeFixtureSound(path, sound.pitch);
    const FixturePicture& picture = fixture(path);
    writeFixturePicture(path, picture.width, picture.height, picture.colour);
}

void writeFixtures() {
    for (const auto& picture : FIXTURE_PICTURES)
        writeFixture(picture.path);
    for (const auto& sound : FIXTURE_SOUNDS)
        writeFixture(sound.path);
}

void writeFixturePicture(const std::string& path, int width, int height, assetio::Rgb colour,
                         int transparentRim) {
    constexpr std::uint8_t CLEAR = 0;
    constexpr std::uint8_t DRAWN = 1;
    assetio::IndexedImage image;
    image.width = width;
    image.height = height;
    // Pixels are indices into this palette: 0 is the transparent entry, 1 the requested colour.
    image.palette = {{1, 2, 3}, colour};
    image.transparentIndex = CLEAR;
    image.pixels.assign(static_cast<std::size_t>(width) * height, DRAWN);
    // Cleared even without a rim, so the picture needs at least one pixel.
    image.pixels[0] = CLEAR;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::min({x, y, width - 1 - x, height - 1 - y}) < transparentRim)
                image.pixels[static_cast<std::size_t>(y) * width + x] = CLEAR;
    assetio::writeGif(path, image);
}

void writeFixtureSound(const std::string& path, int pitch, int milliseconds) {
    // Integer division drops a part sample: 50 ms gives 22050 * 50 / 1000 = 1102 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(TONE_RATE * milliseconds / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(TONE_AMPLITUDE * std::sin(i * pitch * 2 * M_PI / TONE_RATE));
    assetio::writeWav(path, TONE_RATE, samples);
}
