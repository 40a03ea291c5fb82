// gen_assets OUTDIR: writes every picture and sound the game loads into OUTDIR.
#include "Assets.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_assets OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        // Done before any writing; a directory that already exists is no error.
        std::filesystem::create_directories(out);
        // The braced list is built whole, so all three picture groups are drawn before the first
        // file is written.
        for (const auto& group : {art::tankPictures(), art::propPictures(), art::blastPictures()})
            for (const art::Picture& picture : group)
                assetio::writeGif((out / picture.file).string(), picture.image);
        for (const art::Sound& sound : art::sounds())
            assetio::writeWav((out / sound.file).string(), sound.sampleRate, sound.samples);
    } catch (const std::exception& error) {
        // Files written before the failure stay in place; status 1 sets this apart from the usage
        // error's 2.
        std::cerr << "gen_assets: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
