/*
 * Fills a scratch folder with real or generated pictures and sounds, then makes it the working
 * directory until the object is destroyed, so that relative asset paths resolve inside it.
 */
#include "ArtFolder.h"

#include "FixtureFiles.h"
#include "game/AssetPaths.h"

namespace fs = std::filesystem;

namespace {

// The game's sprites are 60 x 60 with a clear margin, its shell 11 x 11.
constexpr int SPRITE_SIZE = 60;
constexpr int SPRITE_MARGIN = 6;
constexpr int SHELL_SIZE = 11;
constexpr int SHELL_MARGIN = 1;
constexpr int SOUND_MILLISECONDS = 300;

bool repoArtComplete(const fs::path& art) {
    for (const auto& picture : FIXTURE_PICTURES)
        if (!fs::exists(art / fs::path(picture.path).filename()))
            return false;
    for (const auto& sound : FIXTURE_SOUNDS)
        if (!fs::exists(art / fs::path(sound.path).filename()))
            return false;
    return true;
}

void writeStandIns(const fs::path& folder) {
    for (const auto& picture : FIXTURE_PICTURES) {
        const bool shell = picture.path == std::string(asset::SHELL);
        const int size = shell ? SHELL_SIZE : SPRITE_SIZE;
        writeFixturePicture(folder / picture.path, size, size, picture.colour,
                            shell ? SHELL_MARGIN : SPRITE_MARGIN);
    }
    for (const auto& sound : FIXTURE_SOUNDS)
        writeFixtureSound(folder / sound.path, sound.pitch, SOUND_MILLISECONDS);
}

} // namespace

ArtFolder::ArtFolder() : previous_(fs::current_path()), folder_("quellbrand-bench") {
    const fs::path img = folder_.path() / "img";
    const fs::path repoArt = QUELLBRAND_ART_DIR;
    if (repoArtComplete(repoArt)) {
        // The copy creates img itself, so create_directory is needed only in the other branch.
        fs::copy(repoArt, img);
        origin_ = "the repo's img/";
    } else {
        fs::create_directory(img);
        writeStandIns(folder_.path());
        origin_ = "stand-in pictures of the art's sizes";
    }
    // Done last, because a constructor that throws gets no destructor call to change the directory
    // back.
    fs::current_path(folder_.path());
}

ArtFolder::~ArtFolder() {
    std::error_code ignored;
    // The error_code overload keeps a vanished directory from throwing out of the destructor, and
    // this runs before folder_ is destroyed.
    fs::current_path(previous_, ignored);
}
