/*
 * Gives each test its own folder, a fixed random seed and emptied game state, and undoes this
 * afterwards. Tests push SDL events, let the game consume them through handleEvents, and read the
 * result back from the pixels of MainGame::window. The battle state belongs to MainGame and not to
 * the fixture, so clearBattle runs at both ends of a test to keep one from leaking into the next.
 */
#include "GameFixture.h"

#include "SdlEvents.h"
#include "SurfacePixel.h"

#include "game/MainGame.h"
#include "game/StatusLine.h"
#include "game/TextFont.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/Controllers.h"
#include "shared/FreeWith.h"
#include "shared/Random.h"

#include <cstdlib>

namespace fs = std::filesystem;

void GameTest::SetUp() {
    useDummyDrivers();
    previousFolder = fs::current_path();
    scratch.emplace("quellbrand-test");
    folder = scratch->path();
    fs::create_directory(folder / "img");
    // The fixtures are written relative to the current folder and need img/ there, so both steps
    // come before writeFixtures.
    fs::current_path(folder);
    writeFixtures();
    Random::seed(12345);
    clearBattle();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void GameTest::TearDown() {
    clearBattle();
    // Leaves the scratch folder before it is deleted; otherwise the process would stand in a
    // folder that is gone, and the next SetUp could not read its current path.
    fs::current_path(previousFolder);
    scratch.reset();
}

void GameTest::openEmptyWindow() {
    MainGame::openDisplay();
    // Drops whatever opening the window queued, so that a test's first handleEvents meets only the
    // events it pushed itself.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The folder is named now: whatever is current at exit may be another.
void GameTest::removeFolderAtExit() const {
    // Static because std::atexit takes a plain function, so the lambda cannot capture the folder.
    static fs::path doomed;
    doomed = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(doomed, ignored);
    });
}

void clearBattle() {
    MainGame::my_tank.reset();
    MainGame::WallList.clear();
    MainGame::enemyTankList.clear();
    MainGame::bulletList.clear();
    MainGame::Enemy_bulletList.clear();
    MainGame::ExplodeList.clear();
    MainGame::statusLine.reset();
    MainGame::textFont.close();
    MainGame::controllers.closeAll();
}

void GameTest::pushKey(SDL_Keycode key, bool pressed, Uint16 modifiers, bool repeat) {
    ASSERT_TRUE(::pushKey(key, pressed, modifiers, repeat)) << SDL_GetError();
}

void GameTest::tapKey(SDL_Keycode key, Uint16 modifiers) {
    pushKey(key, true, modifiers);
    pushKey(key, false, modifiers);
}

void GameTest::pushQuit() {
    ASSERT_TRUE(::pushQuit()) << SDL_GetError();
}

std::string GameTest::handleEvents() {
    testing::internal::CaptureStdout();
    MainGame::getEvent();
    return testing::internal::GetCapturedStdout();
}

SDL_Color GameTest::pixelAt(int x, int y) {
    return pixelOf(MainGame::window, x, y);
}

SDL_Color GameTest::pixelOf(const SDL_Surface* surface, int x, int y) {
    SDL_Color colour{};
    SDL_GetRGB(rawPixel(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b);
    return colour;
}

bool GameTest::windowShowsOnBlack(const Picture& picture, int left, int top) {
    SDL_Surface* window = MainGame::window;
    // The expected picture is drawn in the window's own pixel format, so any loss of colour
    // precision hits both sides alike and exact comparison holds.
    const SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(),
                                                             32, window->format->format));
    SDL_FillRect(expected.get(), nullptr, SDL_MapRGB(expected->format, 0, 0, 0));
    picture.draw(expected.get(), 0, 0);
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x) {
            const SDL_Color colour = pixelOf(expected.get(), x, y);
            const SDL_Color shown = pixelAt(left + x, top + y);
            if (shown.r != colour.r || shown.g != colour.g || shown.b != colour.b)
                return false;
        }
    return true;
}

std::string describe(SDL_Color colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

bool sameColour(SDL_Color colour, assetio::Rgb expected) {
    return colour.r == expected.r && colour.g == expected.g && colour.b == expected.b;
}
