// Writes the fuzzers' seed corpora: the game's own pictures and sounds, and the
// bad files the bad-input table tries.
#include "AssetDamage.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Pairs a kind of damage with the stem of its seed file's name, to which writeSeeds adds the
// extension.
struct DamageName {
    Damage damage;
    const char* name;
};

// The damage that leaves a file behind.
constexpr DamageName FILE_DAMAGES[] = {
    {Damage::Empty, "empty"}, {Damage::CutInHalf, "cut-in-half"}, {Damage::Text, "text"}};

// A second run into the same folders works: existing folders are accepted, copies overwrite, and
// damage and writeFile remove the old file first.
void writeSeeds(const fs::path& assets, const fs::path& pictures, const fs::path& sounds) {
    fs::create_directories(pictures);
    fs::create_directories(sounds);
    for (const auto& asset : fs::directory_iterator(assets)) {
        const bool sound = isSound(asset.path().string());
        fs::copy_file(asset.path(), (sound ? sounds : pictures) / asset.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    // The extension matters, since damage asks isSound whether to cut a sound or a picture in
    // half.
    for (const auto& [how, name] : FILE_DAMAGES) {
        damage((pictures / (std::string(name) + ".gif")).string(), how);
        damage((sounds / (std::string(name) + ".wav")).string(), how);
    }
    int found = 0;
    for (const auto& file : FOUND_FILES) {
        // Numbered by place in the table, since several entries share a path: the second and sixth
        // both damage img/p1tankD.gif and become found2.gif and found6.gif.
        const std::string name = "found" + std::to_string(++found);
        writeFile(isSound(file.path) ? (sounds / (name + ".wav")).string()
                                     : (pictures / (name + ".gif")).string(),
                  file.bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " IMG_FOLDER PICTURE_SEEDS SOUND_SEEDS\n";
        return 2;
    }
    writeSeeds(argv[1], argv[2], argv[3]);
    return 0;
}
