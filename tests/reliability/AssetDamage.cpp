/*
 * Puts one asset file into a chosen broken state and later makes it good again. damage() and
 * restore() both clear the path first, so either can follow the other, and both let the path's
 * ending decide between a sound and a picture.
 */
#include "AssetDamage.h"

#include "GameFixture.h"

#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int BUSY_COLOURS = 16;
constexpr int FIXTURE_PITCH = 440;
constexpr int BUSY_SIDE = 40;

} // namespace

// The size test keeps the start given to compare() from wrapping below zero. A bare ".wav" is not
// a sound.
bool isSound(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
}

void writeBusyPicture(const std::string& path, int width, int height) {
    assetio::IndexedImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < BUSY_COLOURS; ++i)
        image.palette.push_back({static_cast<std::uint8_t>(i * 16), 0, 0});
    // The fixed seed repeats the same pixels each run. Noise hardly compresses, so a file cut in
    // half ends inside its image data.
    std::mt19937 noise(7);
    for (int i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(noise() % BUSY_COLOURS));
    image.transparentIndex = 0;
    assetio::writeGif(path, image);
}

void damage(const std::string& path, Damage how) {
    // remove_all also takes away a folder left by Damage::Folder, and accepts a path where nothing
    // stands.
    fs::remove_all(path);
    switch (how) {
    case Damage::Missing:
        break;
    case Damage::Empty:
        writeFile(path, "");
        break;
    case Damage::CutInHalf:
        if (isSound(path))
            writeFixtureSound(path, FIXTURE_PITCH);
        else
            writeBusyPicture(path, BUSY_SIDE, BUSY_SIDE);
        fs::resize_file(path, fs::file_size(path) / 2);
        break;
    case Damage::Text:
        writeFile(path, "neither a picture nor a sound\n");
        break;
    case Damage::Folder:
        fs::create_directory(path);
        break;
    }
}

void restore(const std::string& path) {
    fs::remove_all(path);
    if (isSound(path)) {
        writeFixtureSound(path, FIXTURE_PITCH);
    } else {
        const FixturePicture& good = fixture(path);
        writeFixturePicture(path, good.width, good.height, good.colour);
    }
}

// A new file each time: the file system flushes one that is emptied and written
// again, which costs milliseconds.
void writeFile(const std::string& path, const std::string& contents) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << contents;
}
