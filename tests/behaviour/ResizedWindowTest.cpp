// A window manager may give the window any size (fullscreen, tiling): the battle
// goes on showing, the very 700 x 500 battlefield with nothing beyond its edges.
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"

#include <functional>

namespace {

constexpr int FIELD_WIDTH = 700;
constexpr int FIELD_HEIGHT = 500;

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

    // The battlefield's pixels centred on black, clipped to the window.
    static std::vector<SDL_Color> centred(const std::vector<SDL_Color>& field, int width,
                                          int height) {
        const int left = (width - FIELD_WIDTH) / 2;
        const int top = (height - FIELD_HEIGHT) / 2;
        std::vector<SDL_Color> pixels(static_cast<std::size_t>(width) * height, SDL_Color{});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int fieldX = x - left;
                const int fieldY = y - top;
                if (fieldX >= 0 && fieldX < FIELD_WIDTH && fieldY >= 0 && fieldY < FIELD_HEIGHT)
                    pixels[static_cast<std::size_t>(y) * width + x] =
                        field[static_cast<std::size_t>(fieldY) * FIELD_WIDTH + fieldX];
            }
        return pixels;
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
        const SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << step.what << ": " << SDL_GetError();
        ASSERT_EQ(shown->w, step.width) << step.what;
        ASSERT_EQ(shown->h, step.height) << step.what;
        const auto expected = centred(field, step.width, step.height);
        const auto pixels = pixelsOf(shown);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_TRUE(sameColour(pixels[i], {expected[i].r, expected[i].g, expected[i].b}))
                << step.what << " at " << i % step.width << ", " << i / step.width << ": "
                << describe(pixels[i]) << " instead of " << describe(expected[i]);
        // At its own size the window is drawn on directly, as before any change.
        EXPECT_EQ(MainGame::window == shown,
                  step.width == FIELD_WIDTH && step.height == FIELD_HEIGHT)
            << step.what;
    }
}

} // namespace
