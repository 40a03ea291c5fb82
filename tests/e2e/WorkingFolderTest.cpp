#include "Battlefield.h"
#include "FixtureFiles.h"
#include "GameWindowTest.h"
#include "ScratchFolder.h"

#include "game/AssetPaths.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The game started in a folder with an img/ of its own: the fixture pictures,
// which differ from the game's in colour and size.
class WorkingFolderTest : public GameWindowTest {
protected:
    void SetUp() override {
        const fs::path previous = fs::current_path();
        fs::create_directory(scratch.path() / "img");
        fs::current_path(scratch.path());
        writeFixtures();
        fs::current_path(previous);
        startGame(Desktop::X11, {QUELLBRAND_BINARY}, {}, scratch.path().string());
    }

    Sprite fixturePicture(const char* path) const {
        return Sprite::load((scratch.path() / path).string());
    }

    ScratchFolder scratch{"quellbrand-working-folder"};
};

TEST_F(WorkingFolderTest, DrawsThePicturesOfTheWorkingFoldersImg) {
    const Screenshot shot = waitForFirstFrame();
    EXPECT_TRUE(shows(shot, fixturePicture(asset::PLAYER_TANK[0]), PLAYER_LEFT, PLAYER_TOP));
    const Sprite steel = fixturePicture(asset::WALL);
    for (int i = 0; i < VISIBLE_WALLS; ++i)
        EXPECT_TRUE(shows(shot, steel, WALL_SPACING * i, WALL_TOP));
    closeAndExpectOutput(FAREWELL);
}

} // namespace
