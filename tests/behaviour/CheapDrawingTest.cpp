// The cheaper ways the game clears its window and draws opaque pictures must put
// exactly the same pixels on the screen as SDL's plain ones.
#include "GameFixture.h"
#include "shared/FreeWith.h"

#include "assets/Picture.h"
#include "game/MainGame.h"
#include "platform/Upscale.h"
#include "shared/WindowFill.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int WIDTH = 13;
constexpr int HEIGHT = 5;
constexpr int PADDED_PITCH = (WIDTH + 3) * 4;
constexpr Uint8 UNTOUCHED = 0xA5;
constexpr Uint32 COLOUR = 0x00C08040;

Uint32 pixel32(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

// Rows whose pitch runs past their width, as a window's may: the fill covers
// each row whole and leaves the bytes between rows alone.
TEST(WindowFillTest, FillsEveryPixelOfEveryRowAndNothingBetween) {
    std::vector<Uint8> memory(static_cast<std::size_t>(PADDED_PITCH) * HEIGHT, UNTOUCHED);
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        memory.data(), WIDTH, HEIGHT, 32, PADDED_PITCH, SDL_PIXELFORMAT_RGB888));
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    fillWhole(surface.get(), COLOUR);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x)
            ASSERT_EQ(pixel32(surface.get(), x, y), COLOUR) << x << ", " << y;
        for (int byte = WIDTH * 4; byte < PADDED_PITCH; ++byte)
            ASSERT_EQ(memory[y * PADDED_PITCH + byte], UNTOUCHED) << "row " << y;
    }
}

TEST(WindowFillTest, OtherPixelSizesFillAsSdlDoes) {
    const SurfacePtr filled(
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 16, SDL_PIXELFORMAT_RGB565));
    const SurfacePtr bySdl(
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 16, SDL_PIXELFORMAT_RGB565));
    ASSERT_NE(filled, nullptr) << SDL_GetError();
    ASSERT_NE(bySdl, nullptr) << SDL_GetError();
    const Uint32 colour = SDL_MapRGB(filled->format, 200, 100, 50);
    fillWhole(filled.get(), colour);
    SDL_FillRect(bySdl.get(), nullptr, colour);
    for (int y = 0; y < HEIGHT; ++y) {
        const auto* row = static_cast<const Uint8*>(filled->pixels) + y * filled->pitch;
        const auto* expected = static_cast<const Uint8*>(bySdl->pixels) + y * bySdl->pitch;
        ASSERT_TRUE(std::equal(row, row + WIDTH * 2, expected)) << "row " << y;
    }
}

struct ScaledCopy {
    const char* what;
    Uint32 fieldFormat;
    Uint32 windowFormat;
    int scale;
};

// A small picture of distinct colours, scaled into a window whose pitch runs
// past its width: each pixel becomes its block, as SDL's own scaled blit makes
// it, and every pixel and byte beyond the blocks stays as it was.
class UpscaleTest : public GameTest {};

TEST_F(UpscaleTest, EachPixelBecomesItsBlockAndNothingElseChanges) {
    constexpr int FIELD_WIDTH = 3;
    constexpr int FIELD_HEIGHT = 2;
    constexpr int WINDOW_WIDTH = 17;
    constexpr int WINDOW_HEIGHT = 13;
    constexpr int WINDOW_PITCH = (WINDOW_WIDTH + 2) * 4;
    const ScaledCopy copies[] = {
        {"32-bit, twice", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, 2},
        {"32-bit, three times", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, 3},
        {"32-bit, four times", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, 4},
        {"32-bit, five times", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, 5},
        {"16-bit", SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB565, 3},
        {"other formats", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888, 2},
    };
    const SDL_Color colours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                 {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}};
    constexpr int LEFT = 1;
    constexpr int TOP = 2;
    for (const ScaledCopy& copy : copies) {
        SCOPED_TRACE(copy.what);
        const SurfacePtr field(SDL_CreateRGBSurfaceWithFormat(
            0, FIELD_WIDTH, FIELD_HEIGHT, SDL_BITSPERPIXEL(copy.fieldFormat), copy.fieldFormat));
        std::vector<Uint8> memory(static_cast<std::size_t>(WINDOW_PITCH) * WINDOW_HEIGHT,
                                  UNTOUCHED);
        const SurfacePtr window(SDL_CreateRGBSurfaceWithFormatFrom(
            memory.data(), WINDOW_WIDTH, WINDOW_HEIGHT, SDL_BITSPERPIXEL(copy.windowFormat),
            WINDOW_PITCH, copy.windowFormat));
        ASSERT_NE(field, nullptr) << SDL_GetError();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SetSurfaceBlendMode(field.get(), SDL_BLENDMODE_NONE);
        for (int i = 0; i < FIELD_WIDTH * FIELD_HEIGHT; ++i) {
            SDL_Rect pixel{i % FIELD_WIDTH, i / FIELD_WIDTH, 1, 1};
            SDL_FillRect(field.get(), &pixel,
                         SDL_MapRGB(field->format, colours[i].r, colours[i].g, colours[i].b));
        }
        const std::vector<Uint8> before = memory;
        copyPlaced(field.get(), window.get(), {copy.scale, LEFT, TOP});
        const int bytes = window->format->BytesPerPixel;
        for (int y = 0; y < WINDOW_HEIGHT; ++y)
            for (int byte = 0; byte < WINDOW_PITCH; ++byte) {
                const int x = byte / bytes;
                const int fieldX = (x - LEFT) / copy.scale;
                const int fieldY = (y - TOP) / copy.scale;
                const bool inBlock = x >= LEFT && fieldX < FIELD_WIDTH && y >= TOP &&
                                     fieldY < FIELD_HEIGHT && x < WINDOW_WIDTH;
                const std::size_t index = static_cast<std::size_t>(y) * WINDOW_PITCH + byte;
                if (!inBlock) {
                    ASSERT_EQ(memory[index], before[index]) << "byte " << byte << " of row " << y;
                    continue;
                }
                if (byte % bytes != 0)
                    continue;
                const SDL_Color want = colours[fieldY * FIELD_WIDTH + fieldX];
                ASSERT_TRUE(sameColour(pixelOf(window.get(), x, y), {want.r, want.g, want.b}))
                    << x << ", " << y << ": " << describe(pixelOf(window.get(), x, y));
            }
    }
}

class OpaquePictureTest : public GameTest {};

// A picture without a transparent colour is drawn whole, whatever colours it
// holds: black and the colours next to it included, which a key for its
// run-length blit must not hide.
TEST_F(OpaquePictureTest, IsDrawnWholeOverAnyBackground) {
    assetio::IndexedImage image;
    image.width = 6;
    image.height = 4;
    image.palette = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {255, 255, 255}, {30, 60, 90}};
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(i % image.palette.size()));
    assetio::writeGif("img/opaque.gif", image);
    openEmptyWindow();
    const Picture picture = Picture::load("img/opaque.gif", MainGame::window);
    for (const Uint8 background : {0, 1, 255}) {
        fillWhole(MainGame::window,
                  SDL_MapRGB(MainGame::window->format, background, background, background));
        picture.draw(MainGame::window, 2, 3);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const assetio::Rgb want = image.palette[image.pixels[y * image.width + x]];
                EXPECT_TRUE(sameColour(pixelAt(2 + x, 3 + y), want))
                    << x << ", " << y << " over " << int{background} << ": "
                    << describe(pixelAt(2 + x, 3 + y));
            }
    }
}

// Pictures are made ready for the window's format at load: that must leave the
// window as it was.
TEST_F(OpaquePictureTest, LoadingDrawsNothing) {
    openEmptyWindow();
    constexpr Uint8 GREY = 77;
    fillWhole(MainGame::window, SDL_MapRGB(MainGame::window->format, GREY, GREY, GREY));
    const Picture wall = Picture::load("img/steels.gif", MainGame::window);
    const Picture shell = Picture::load("img/enemymissile.gif", MainGame::window);
    ASSERT_GT(wall.width(), 0);
    for (int y = 0; y < MainGame::window->h; ++y)
        for (int x = 0; x < MainGame::window->w; ++x)
            ASSERT_TRUE(sameColour(pixelAt(x, y), {GREY, GREY, GREY}))
                << x << ", " << y << ": " << describe(pixelAt(x, y));
}

// A picture with holes at the ends of rows, inside them and a whole row wide.
assetio::IndexedImage holedImage() {
    assetio::IndexedImage image;
    image.width = 9;
    image.height = 6;
    image.palette = {{200, 30, 30}, {10, 220, 10}, {0, 0, 0}, {40, 40, 250}};
    image.transparentIndex = 2;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool hole = y == 2 || x == 0 || x == image.width - 1 || (x + y) % 4 == 0;
            image.pixels.push_back(static_cast<std::uint8_t>(hole ? 2 : (x + y) % 2 * 3));
        }
    return image;
}

bool sameRows(const SDL_Surface& drawn, const SDL_Surface& expected) {
    const auto bytes = static_cast<std::size_t>(drawn.w) * drawn.format->BytesPerPixel;
    for (int y = 0; y < drawn.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(drawn.pixels) + y * drawn.pitch,
                        static_cast<const Uint8*>(expected.pixels) + y * expected.pitch, bytes))
            return false;
    return true;
}

class PictureDrawingTest : public GameTest {};

// Drawn run by run in the window's format, or left to SDL on a surface of
// another, a picture puts exactly the pixels SDL's own blit of the decoded GIF
// does, wherever it stands: inside, across each edge, or wholly outside.
TEST_F(PictureDrawingTest, MatchesSdlsBlitAcrossEveryEdgeAndFormat) {
    struct Place {
        int left;
        int top;
    };
    assetio::writeGif("img/holed.gif", holedImage());
    openEmptyWindow();
    const Picture picture = Picture::load("img/holed.gif", MainGame::window);
    const int right = MainGame::window->w;
    const int bottom = MainGame::window->h;
    const Place places[] = {{2, 3},     {-4, 10},          {right - 5, 10},
                            {10, -3},   {10, bottom - 2},  {-9, -6},
                            {right, 0}, {-20, bottom + 1}, {right - 3, bottom - 4}};
    for (const Uint32 format : {MainGame::window->format->format, Uint32{SDL_PIXELFORMAT_RGB565}}) {
        const SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, right, bottom, 32, format));
        const SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, right, bottom, 32, format));
        ASSERT_TRUE(target && expected) << SDL_GetError();
        for (const Place& place : places) {
            for (SDL_Surface* surface : {target.get(), expected.get()})
                fillWhole(surface, SDL_MapRGB(surface->format, 77, 77, 77));
            picture.draw(target.get(), place.left, place.top);
            SDL_Rect where{place.left, place.top, 0, 0};
            SDL_BlitSurface(picture.surface(), nullptr, expected.get(), &where);
            EXPECT_TRUE(sameRows(*target, *expected))
                << SDL_GetPixelFormatName(format) << " at " << place.left << ", " << place.top;
        }
    }
}

} // namespace
