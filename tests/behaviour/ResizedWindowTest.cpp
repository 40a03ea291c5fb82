// A window manager may give the window any size (fullscreen, tiling): the battle
// goes on showing, the very 700 x 500 battlefield with nothing beyond its edges,
// in square blocks once the window holds it twice over.
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "platform/Screen.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr int FIELD_WIDTH = 700;
constexpr int FIELD_HEIGHT = 500;

struct ScaledWindow {
    int width;
    int height;
    int scale;
    int left;
    int top;
};

struct WindowChange {
    const char* what;
    std::function<void(SDL_Window*)> change;
    int width;
    int height;
};

void resize(SDL_Window* window, int width, int height) {
    SDL_SetWindowSize(window, width, height);
}

class ResizedWindowTest : public GameTest {
protected:
    // Walls, the status line and the player's tank standing: every frame the same.
    static void standStill() {
        MainGame::startUp();
        MainGame::enemyTankList.clear();
        MainGame::my_tank->stop = true;
        MainGame::frameSteps();
    }

    static std::vector<SDL_Color> pixelsOf(const SDL_Surface* surface) {
        std::vector<SDL_Color> pixels;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                pixels.push_back(pixelOf(surface, x, y));
        return pixels;
    }

    // The battlefield's pixels, each a scale x scale block, from (left, top) on
    // black, clipped to the window.
    static std::vector<SDL_Color> placed(const std::vector<SDL_Color>& field,
                                         const ScaledWindow& window) {
        const auto [width, height, scale, left, top] = window;
        std::vector<SDL_Color> pixels(static_cast<std::size_t>(width) * height, SDL_Color{});
        for (int y = std::max(top, 0); y < std::min(top + FIELD_HEIGHT * scale, height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + FIELD_WIDTH * scale, width); ++x)
                pixels[static_cast<std::size_t>(y) * width + x] =
                    field[static_cast<std::size_t>((y - top) / scale) * FIELD_WIDTH +
                          (x - left) / scale];
        return pixels;
    }

    static std::vector<SDL_Color> centred(const std::vector<SDL_Color>& field, int width,
                                          int height) {
        return placed(field,
                      {width, height, 1, (width - FIELD_WIDTH) / 2, (height - FIELD_HEIGHT) / 2});
    }

    // Compares every pixel of the window's surface; the message names the first
    // that differs.
    static void expectWindowShows(SDL_Window* window, const std::vector<SDL_Color>& expected,
                                  int width, int height, const char* what) {
        const SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << what << ": " << SDL_GetError();
        ASSERT_EQ(shown->w, width) << what;
        ASSERT_EQ(shown->h, height) << what;
        const auto pixels = pixelsOf(shown);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_TRUE(sameColour(pixels[i], {expected[i].r, expected[i].g, expected[i].b}))
                << what << " at " << i % width << ", " << i / width << ": " << describe(pixels[i])
                << " instead of " << describe(expected[i]);
    }
};

// Each change is checked on the first frame after it: the frame drawn while SDL
// let go of the window's surface is not lost. The seventh wall, at left 780,
// would show right of the battlefield in the wider window.
TEST_F(ResizedWindowTest, ShowsTheSameBattlefieldAfterEveryChange) {
    const WindowChange changes[] = {
        {"fullscreen-like", [](SDL_Window* w) { resize(w, 1000, 740); }, 1000, 740},
        {"wider only", [](SDL_Window* w) { resize(w, 701, 500); }, 701, 500},
        {"smaller", [](SDL_Window* w) { resize(w, 640, 430); }, 640, 430},
        {"back to its size", [](SDL_Window* w) { resize(w, 700, 500); }, 700, 500},
        {"minimised", SDL_MinimizeWindow, 700, 500},
        {"restored", SDL_RestoreWindow, 700, 500},
        {"hidden", SDL_HideWindow, 700, 500},
        {"shown", SDL_ShowWindow, 700, 500},
        {"moved", [](SDL_Window* w) { SDL_SetWindowPosition(w, 40, 30); }, 700, 500},
        {"larger again", [](SDL_Window* w) { resize(w, 900, 600); }, 900, 600},
        {"back once more", [](SDL_Window* w) { resize(w, 700, 500); }, 700, 500},
    };
    standStill();
    SDL_Window* window = MainGame::screen.sdlWindow();
    const std::vector<SDL_Color> field = pixelsOf(MainGame::window);
    ASSERT_EQ(field.size(), std::size_t{FIELD_WIDTH} * FIELD_HEIGHT);
    for (const auto& step : changes) {
        step.change(window);
        MainGame::frameSteps();
        ASSERT_NO_FATAL_FAILURE(expectWindowShows(window, centred(field, step.width, step.height),
                                                  step.width, step.height, step.what));
        // At its own size the window is drawn on directly, as before any change.
        EXPECT_EQ(MainGame::window == SDL_GetWindowSurface(window),
                  step.width == FIELD_WIDTH && step.height == FIELD_HEIGHT)
            << step.what;
    }
}

// Either side of twice and three times the battlefield, in each direction, and a
// 4K screen; the battle's own surface stays 700 x 500 throughout.
TEST_F(ResizedWindowTest, LargeWindowsShowTheBattlefieldInWholeBlocks) {
    const ScaledWindow windows[] = {
        {1399, 1000, 1, 349, 250}, {1400, 999, 1, 350, 249},  {1400, 1000, 2, 0, 0},
        {1401, 1003, 2, 0, 1},     {2099, 1500, 2, 349, 250}, {2100, 1499, 2, 350, 249},
        {2100, 1500, 3, 0, 0},     {1920, 1080, 2, 260, 40},  {3840, 2160, 4, 520, 80},
        {1000, 740, 1, 150, 120},  {700, 500, 1, 0, 0},
    };
    standStill();
    SDL_Window* window = MainGame::screen.sdlWindow();
    const std::vector<SDL_Color> field = pixelsOf(MainGame::window);
    for (const ScaledWindow& size : windows) {
        const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height);
        resize(window, size.width, size.height);
        MainGame::frameSteps();
        ASSERT_EQ(MainGame::window->w, FIELD_WIDTH) << what;
        ASSERT_EQ(MainGame::window->h, FIELD_HEIGHT) << what;
        ASSERT_NO_FATAL_FAILURE(
            expectWindowShows(window, placed(field, size), size.width, size.height, what.c_str()));
    }
    EXPECT_EQ(MainGame::window, SDL_GetWindowSurface(window)) << "not drawn on directly at 700x500";
}

} // namespace
