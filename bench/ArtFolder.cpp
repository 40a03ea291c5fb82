#include "ArtFolder.h"

#include "AssetIO.h"
#include "Tone.h"

#include <array>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr int SPRITE_SIZE = 60;
constexpr int SHELL_SIZE = 11;
constexpr int SPRITE_MARGIN = 6;
constexpr int SOUND_MILLISECONDS = 300;
constexpr int SOUND_AMPLITUDE = 6000;

constexpr std::array<const char*, 14> SPRITES = {
    "p1tankU.gif", "p1tankD.gif", "p1tankL.gif", "p1tankR.gif", "enemy1U.gif",
    "enemy1D.gif", "enemy1L.gif", "enemy1R.gif", "steels.gif",  "blast0.gif",
    "blast1.gif",  "blast2.gif",  "blast3.gif",  "blast4.gif"};
constexpr const char* SHELL = "enemymissile.gif";
constexpr std::array<const char*, 3> SOUNDS = {"start.wav", "fire.wav", "hit.wav"};

bool repoArtComplete(const fs::path& art) {
    if (!fs::exists(art / SHELL))
        return false;
    for (const char* name : SPRITES)
        if (!fs::exists(art / name))
            return false;
    for (const char* name : SOUNDS)
        if (!fs::exists(art / name))
            return false;
    return true;
}

// A square of two colours inside a transparent rim, so that blits skip and copy
// runs as they do for the real sprites.
void writeStandInPicture(const fs::path& path, int size, int margin) {
    assetio::IndexedImage image;
    image.width = size;
    image.height = size;
    image.palette = {{0, 0, 0}, {90, 110, 60}, {200, 200, 180}};
    image.transparentIndex = 0;
    image.pixels.assign(static_cast<std::size_t>(size) * size, 0);
    for (int y = margin; y < size - margin; ++y)
        for (int x = margin; x < size - margin; ++x)
            image.pixels[static_cast<std::size_t>(y) * size + x] = (x + y) % 7 == 0 ? 2 : 1;
    assetio::writeGif(path.string(), image);
}

void writeStandIns(const fs::path& img) {
    for (const char* name : SPRITES)
        writeStandInPicture(img / name, SPRITE_SIZE, SPRITE_MARGIN);
    writeStandInPicture(img / SHELL, SHELL_SIZE, 1);
    int pitch = 220;
    for (const char* name : SOUNDS)
        writeTone(img / name, pitch *= 2, SOUND_MILLISECONDS, SOUND_AMPLITUDE);
}

} // namespace

ArtFolder::ArtFolder() : previous_(fs::current_path()) {
    char pattern[] = "/tmp/quellbrand-bench-XXXXXX";
    if (!mkdtemp(pattern))
        throw fs::filesystem_error("cannot make a scratch folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    folder_ = pattern;
    const fs::path img = folder_ / "img";
    const fs::path repoArt = QUELLBRAND_ART_DIR;
    if (repoArtComplete(repoArt)) {
        fs::copy(repoArt, img);
        origin_ = "the repo's img/";
    } else {
        fs::create_directory(img);
        writeStandIns(img);
        origin_ = "stand-in pictures of the art's sizes";
    }
    fs::current_path(folder_);
}

ArtFolder::~ArtFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(folder_, ignored);
}
