#pragma once

#include "AssetIO.h"

#include <string>
#include <vector>

// Sizes and colours of the fixture pictures. They are deliberately not all
// 60 x 60 and differ by direction, so that a size in a test can only have come
// from the picture it was read from.
struct FixturePicture {
    const char* path;
    int width;
    int height;
    assetio::Rgb colour;
};

struct FixtureSound {
    const char* path;
    int pitch; // in Hz
};

extern const std::vector<FixturePicture> FIXTURE_PICTURES;
extern const std::vector<FixtureSound> FIXTURE_SOUNDS;
const FixturePicture& fixture(const std::string& path);

// Writes the fixture picture or sound that goes by `path`, relative to the
// current folder, as every test gets it.
void writeFixture(const std::string& path);
// Writes all of them; the current folder must hold img/.
void writeFixtures();

// Writes a picture of one colour whose top-left pixel is the declared transparent
// colour, so a test can see both drawing and transparency. So can every pixel
// within `transparentRim` of the edge, for blits that skip and copy runs the
// way they do for the game's sprites.
void writeFixturePicture(const std::string& path, int width, int height, assetio::Rgb colour,
                         int transparentRim = 0);

// Writes a sine tone as a WAV file: the stand-in for a sound effect wherever
// the sound itself does not matter. `pitch` in Hz tells sounds apart in
// recorded output.
void writeFixtureSound(const std::string& path, int pitch, int milliseconds = 50);
