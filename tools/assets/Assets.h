#pragma once

#include "AssetIO.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything the game loads from img/, each with the file name it goes by.
namespace art {

struct Picture {
    std::string file;
    assetio::IndexedImage image;
};

struct Sound {
    std::string file;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

std::vector<Picture> tankPictures();  // the player's and the enemy's tank, four ways each
std::vector<Picture> propPictures();  // the shell and the steel wall
std::vector<Picture> blastPictures(); // the explosion, frame by frame
std::vector<Sound> sounds();

} // namespace art
