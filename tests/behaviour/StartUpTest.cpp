#include "GameFixture.h"

#include "game/GameError.h"
#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

class StartUpTest : public GameTest {};

TEST_F(StartUpTest, OpensTheCaptionedWindowAndPopulatesTheField) {
    MainGame::startUp();
    SDL_Window* window = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; !window && id < 100; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quellbrand1.25");
    EXPECT_EQ(MainGame::window->w, 700);
    EXPECT_EQ(MainGame::window->h, 500);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING) & SDL_INIT_VIDEO, SDL_INIT_VIDEO);

    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_EQ(MainGame::enemyTankList.size(), 5u);
    ASSERT_EQ(MainGame::WallList.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(MainGame::WallList[i]->rect->left, 130 * i);
        EXPECT_EQ(MainGame::WallList[i]->rect->top, 180);
    }
}

struct BrokenPicture {
    const char* path;
    const char* content; // nullptr: the file is missing
    const char* reason;  // what the library says, at the end of the line
};

// Each of the player's pictures, missing or not a picture at all.
TEST_F(StartUpTest, UnloadablePlayerPictureNamesFileAndReason) {
    const BrokenPicture cases[] = {
        {"img/p1tankU.gif", nullptr, "Couldn't open img/p1tankU.gif"},
        {"img/p1tankD.gif", nullptr, "Couldn't open img/p1tankD.gif"},
        {"img/p1tankL.gif", nullptr, "Couldn't open img/p1tankL.gif"},
        {"img/p1tankR.gif", nullptr, "Couldn't open img/p1tankR.gif"},
        {"img/p1tankU.gif", "just some text\n", "Unsupported image format"},
        {"img/p1tankR.gif", "GIF89a\x01", ""},
    };
    openEmptyWindow();
    for (const auto& test : cases) {
        if (test.content)
            std::ofstream(test.path, std::ios::binary) << test.content;
        else
            fs::remove(test.path);
        try {
            MainGame::createPlayerTank();
            ADD_FAILURE() << test.path << " loaded";
        } catch (const GameError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(std::string("cannot load ") + test.path + ": ", 0), 0u)
                << message;
            EXPECT_NE(message.find(test.reason), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        const auto& good = fixture(test.path);
        writeFixturePicture(good.path, good.width, good.height, good.colour);
    }
}

TEST_F(StartUpTest, GameBinaryReportsAFailureOnOneLineAndExitsOne) {
    fs::remove("img/p1tankL.gif");
    const GameRun run = runGame(folder, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "cannot load img/p1tankL.gif: Couldn't open img/p1tankL.gif\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(StartUpTest, NoDisplayIsReportedAndExitsOne) {
    const GameRun run = runGame(folder, {"SDL_VIDEODRIVER=x11", "DISPLAY=:93"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err.rfind("cannot initialise the display: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

struct Unseeable {
    const char* display;
    const char* message;
};

// Without a display SDL would quietly fall back to drawing off screen, sound and
// all: unless the user names such a driver, the game ends before any sound opens.
TEST_F(StartUpTest, NoDisplayToSeeIsReportedBeforeAnySoundOpens) {
    const Unseeable cases[] = {
        {"", "cannot initialise the display: no display found (DISPLAY and WAYLAND_DISPLAY "
             "are unset)\n"},
        {":93", "cannot initialise the display: no display could be reached (DISPLAY=:93)\n"},
    };
    const fs::path sound = folder / "sound.raw";
    for (const auto& test : cases) {
        const GameRun run =
            runGame(folder, {"SDL_VIDEODRIVER=", std::string("DISPLAY=") + test.display,
                             "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + folder.string(),
                             "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()});
        EXPECT_EQ(run.exitStatus, 1) << test.display;
        EXPECT_EQ(run.err, test.message);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(sound)) << test.display;
    }
}

} // namespace
