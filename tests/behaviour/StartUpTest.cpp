/*
 * Checks how the game starts, both inside this process through MainGame and as the built binary
 * under runGame. The in-process tests look at the state MainGame and SDL hold after startUp(), or
 * spoil one picture at a time and catch the GameError from createPlayerTank(). The binary tests
 * read the exit status and standard error, where a failure has to fill exactly one line.
 * expectFileAndReason serves both routes, so the exception's text and the printed line are held to
 * one form.
 */
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/Screen.h"
#include "shared/GameError.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

class StartUpTest : public GameTest {};

TEST_F(StartUpTest, OpensTheCaptionedWindowAndPopulatesTheField) {
    MainGame::startUp();
    SDL_Window* window = MainGame::screen.sdlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quellbrand1.25");
    EXPECT_EQ(MainGame::window->w, 700);
    EXPECT_EQ(MainGame::window->h, 500);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING) & SDL_INIT_VIDEO, SDL_INIT_VIDEO);

    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_EQ(MainGame::enemyTankList.size(), 5u);
    // Fatal on a mismatch, because the loop below indexes seven entries. Their left edges run from
    // 0 to 780.
    ASSERT_EQ(MainGame::WallList.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(MainGame::WallList[i]->rect->left, 130 * i);
        EXPECT_EQ(MainGame::WallList[i]->rect->top, 180);
    }
}

struct BrokenPicture {
    const char* path;
    const char* content; // nullptr: the file is missing
};

// The game names the file; the reason after it is the library's, worded
// differently from one SDL_image release to the next, so only its presence counts.
void expectFileAndReason(const std::string& message, const std::string& path) {
    const std::string start = "cannot load " + path + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_GT(message.size(), start.size()) << "no reason: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Each of the player's pictures, missing or not a picture at all.
TEST_F(StartUpTest, UnloadablePlayerPictureNamesFileAndReason) {
    // The last case has a GIF's signature but ends one byte later, so it fails further into
    // decoding than plain text does.
    const BrokenPicture cases[] = {
        {"img/p1tankU.gif", nullptr},
        {"img/p1tankD.gif", nullptr},
        {"img/p1tankL.gif", nullptr},
        {"img/p1tankR.gif", nullptr},
        {"img/p1tankU.gif", "just some text\n"},
        {"img/p1tankR.gif", "GIF89a\x01"},
    };
    openEmptyWindow();
    for (const auto& test : cases) {
        // The temporary stream closes at the end of its statement, so the bytes are on disk before
        // the tank is created.
        if (test.content)
            std::ofstream(test.path, std::ios::binary) << test.content;
        else
            fs::remove(test.path);
        try {
            MainGame::createPlayerTank();
            ADD_FAILURE() << test.path << " loaded";
        } catch (const GameError& error) {
            expectFileAndReason(error.what(), test.path);
        }
        // Puts the good picture back, so that the next case fails on its own file and not on this
        // one.
        const auto good = fixture(test.path);
        writeFixturePicture(good.path, good.width, good.height, good.colour);
    }
}

TEST_F(StartUpTest, GameBinaryReportsAFailureOnOneLineAndExitsOne) {
    fs::remove("img/p1tankL.gif");
    const GameRun run = runGame(folder, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.exit.signal, 0);
    EXPECT_EQ(run.exit.status, 1);
    // Fatal when empty, since back() and size() - 1 below need at least one character.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.back(), '\n') << run.err;
    expectFileAndReason(run.err.substr(0, run.err.size() - 1), "img/p1tankL.gif");
    EXPECT_EQ(run.out, "");
}

TEST_F(StartUpTest, NoDisplayIsReportedAndExitsOne) {
    const GameRun run = runGame(folder, {"SDL_VIDEODRIVER=x11", "DISPLAY=:93"});
    EXPECT_EQ(run.exit.status, 1);
    EXPECT_EQ(run.err.rfind("cannot initialise the display: ", 0), 0u) << run.err;
    // The first newline is also the last character, so there is one line. Empty output would
    // compare npos with npos here; the prefix check above rules it out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

struct Unseeable {
    const char* display;
    const char* message;
    bool withReason; // SDL's own words follow the game's, after ": "
};

// Without a display SDL would quietly fall back to drawing off screen, sound and
// all: unless the user names such a driver, the game ends before any sound opens.
TEST_F(StartUpTest, NoDisplayToSeeIsReportedBeforeAnySoundOpens) {
    const Unseeable cases[] = {
        {"",
         "cannot initialise the display: no display found (DISPLAY and WAYLAND_DISPLAY "
         "are unset)",
         false},
        {":93", "cannot initialise the display: no display could be reached (DISPLAY=:93)", true},
    };
    const fs::path sound = folder / "sound.raw";
    for (const auto& test : cases) {
        // The runtime folder is pointed at the test's own, so no Wayland socket of the user's
        // session is found there. The disk driver writes its sound to a file, whose absence shows
        // that no device was opened.
        const GameRun run =
            runGame(folder, {"SDL_VIDEODRIVER=", std::string("DISPLAY=") + test.display,
                             "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + folder.string(),
                             "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()});
        EXPECT_EQ(run.exit.status, 1) << test.display;
        const std::string expected = test.message + std::string(test.withReason ? ": " : "\n");
        EXPECT_EQ(run.err.substr(0, expected.size()), expected);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        if (test.withReason) {
            // One character beyond `expected` is the closing newline, so a reason needs at least
            // two.
            EXPECT_GT(run.err.size(), expected.size() + 1) << "SDL's reason: " << run.err;
        }
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(sound)) << test.display;
    }
}

} // namespace
