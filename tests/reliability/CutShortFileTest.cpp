#include "AssetDamage.h"
#include "GameFixture.h"

#include "assets/Picture.h"
#include "formats/GifBlocks.h"
#include "game/MainGame.h"
#include "shared/GameError.h"
#include "sound/Music.h"

namespace {

using CutShortFileTest = GameTest;

// Whichever notices, the decoder or the check against the file's own blocks,
// a picture whose first image is cut off anywhere is refused. Only the
// trailer byte that ends the file may go: the image is whole without it.
TEST_F(CutShortFileTest, APictureCutBeforeItsImageEndsIsRefused) {
    openEmptyWindow();
    const std::string path = "img/blast0.gif";
    writeBusyPicture(path, fixture(path).width, fixture(path).height);
    const std::string whole = contentsOf(path);
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        writeFile(path, whole.substr(0, length));
        EXPECT_THROW(Picture::load(path, MainGame::window), GameError)
            << length << " of " << whole.size();
    }
    for (const std::size_t length : {whole.size() - 1, whole.size()}) {
        writeFile(path, whole.substr(0, length));
        EXPECT_EQ(Picture::load(path, MainGame::window).width(), fixture(path).width) << length;
    }
}

// Only the first image is shown, so a later one that is cut short harms nothing.
TEST_F(CutShortFileTest, APictureWhoseSecondImageIsCutIsShown) {
    openEmptyWindow();
    const std::string path = "img/blast1.gif";
    writeBusyPicture(path, fixture(path).width, fixture(path).height);
    const std::string whole = contentsOf(path);
    const std::size_t blocksAt = gifFirstBlockAt(whole);
    const std::string blocks = whole.substr(blocksAt, whole.size() - 1 - blocksAt);
    writeFile(path, whole.substr(0, whole.size() - 1) + blocks.substr(0, blocks.size() / 2));
    EXPECT_EQ(Picture::load(path, MainGame::window).height(), fixture(path).height);
}

// SDL_image draws these, and so does the game: its checks stop only what the
// library would crash on or labour over.
TEST_F(CutShortFileTest, PicturesTheLibraryDrawsAreShown) {
    openEmptyWindow();
    constexpr int LARGEST_SIDE = 4000; // as large as a picture the game is given gets
    const std::string path = "img/steels.gif";
    writeFixturePicture(path, LARGEST_SIDE, LARGEST_SIDE, fixture(path).colour);
    EXPECT_EQ(Picture::load(path, MainGame::window).width(), LARGEST_SIDE);

    // The library passes over an image of no pixels, to the next.
    restore(path);
    const std::string whole = contentsOf(path);
    const std::string noPixels(",\0\0\0\0\0\0\0\0\0\x02", 11);
    const std::size_t blocksAt = gifFirstBlockAt(whole);
    writeFile(path, whole.substr(0, blocksAt) + noPixels + whole.substr(blocksAt));
    EXPECT_EQ(Picture::load(path, MainGame::window).width(), fixture(path).width);

    // A screen of no pixels takes nothing from the image drawn on it.
    restore(path);
    std::string noScreen = contentsOf(path);
    noScreen.replace(8, 2, std::string("\0\0", 2));
    writeFile(path, noScreen);
    EXPECT_EQ(Picture::load(path, MainGame::window).height(), fixture(path).height);

    // An end code where the first pixel is due is drawn as a pixel, and harms
    // nothing when no table entry is used after it.
    const std::string header("GIF89a\x08\0\x08\0\x80\0\0\0\0\0\xFF\xFF\xFF"
                             ",\0\0\0\0\x08\0\x08\0\0\x02",
                             30);
    for (const std::string& codes : {std::string("\x01\x2C", 2), std::string("\x01\x05", 2)}) {
        writeFile(path, header + codes + std::string("\0;", 2));
        EXPECT_EQ(Picture::load(path, MainGame::window).width(), 8);
    }
}

// Likewise for a sound: the mixer refuses a file cut inside its header and
// plays one cut inside its data, which the check refuses.
TEST_F(CutShortFileTest, ASoundCutAnywhereIsRefused) {
    const std::string path = "img/hit.wav";
    const std::string whole = contentsOf(path);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeFile(path, whole.substr(0, length));
        EXPECT_THROW(Music{path}, GameError) << length << " of " << whole.size();
    }
    writeFile(path, whole);
    EXPECT_NO_THROW(Music{path});
}

// The sound data is whole, and a chunk after it is none of the check's business.
TEST_F(CutShortFileTest, ASoundFollowedByAnotherChunkIsPlayed) {
    const std::string path = "img/fire.wav";
    const std::string comment = std::string("LIST\x10\0\0\0INFOICMT\x04\0\0\0note", 24);
    writeFile(path, contentsOf(path) + comment);
    EXPECT_NO_THROW(Music{path});
}

// Streaming writers leave the data length at 0xFFFFFFFF, "to the end of the
// file"; the mixer plays such a file, and so does the game.
TEST_F(CutShortFileTest, ASoundWhoseDataRunsToTheEndOfTheFileIsPlayed) {
    const std::string path = "img/start.wav";
    std::string sound = contentsOf(path);
    const std::size_t length = sound.find("data") + 4;
    sound.replace(length, 4, "\xFF\xFF\xFF\xFF");
    writeFile(path, sound);
    EXPECT_NO_THROW(Music{path});
}

// The checks and the decoder take the same bytes, read once: the file that
// goes by the name has no say in either.
TEST_F(CutShortFileTest, WhatIsCheckedIsWhatIsDecoded) {
    openEmptyWindow();
    for (const auto& found : FOUND_FILES) {
        SCOPED_TRACE(found.name);
        try {
            if (isSound(found.path))
                Music(found.path, found.bytes);
            else
                Picture::decode(found.path, found.bytes, MainGame::window);
            ADD_FAILURE() << "decoded";
        } catch (const GameError& error) {
            EXPECT_EQ(error.what(), std::string("cannot load ") + found.path + ": " + found.reason);
        }
    }
    const std::string picture = "img/steels.gif";
    const std::string sound = "img/hit.wav";
    const std::string pictureBytes = contentsOf(picture);
    const std::string soundBytes = contentsOf(sound);
    damage(picture, Damage::Text);
    damage(sound, Damage::Missing);
    EXPECT_EQ(Picture::decode(picture, pictureBytes, MainGame::window).width(),
              fixture(picture).width);
    EXPECT_NO_THROW(Music(sound, soundBytes).play());
}

} // namespace
