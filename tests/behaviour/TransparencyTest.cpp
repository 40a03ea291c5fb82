// Only the palette entry a GIF file declares transparent is left undrawn, even
// where another entry, which is drawn, has the very same colour. The fixture is
// written entry by entry, as ImageMagick would merge the two.
#include "GameFixture.h"

#include "assets/Picture.h"
#include "game/MainGame.h"
#include "shared/WindowFill.h"

namespace {

constexpr int WIDTH = 7;
constexpr int HEIGHT = 5;
constexpr int LEFT = 20;
constexpr int TOP = 30;
constexpr assetio::Rgb BACKGROUND{50, 60, 70};

struct SharedColour {
    const char* what;
    assetio::Rgb colour;
};

class TransparencyTest : public GameTest {};

TEST_F(TransparencyTest, OnlyTheDeclaredEntryIsLeftUndrawn) {
    const SharedColour cases[] = {
        {"red", {200, 30, 30}},
        {"black", {0, 0, 0}},
        {"the background's", BACKGROUND},
    };
    openEmptyWindow();
    for (const auto& test : cases) {
        assetio::IndexedImage image;
        image.width = WIDTH;
        image.height = HEIGHT;
        image.palette = {test.colour, {10, 220, 10}, test.colour};
        image.transparentIndex = 2;
        for (int i = 0; i < WIDTH * HEIGHT; ++i)
            image.pixels.push_back(static_cast<std::uint8_t>(i % 3));
        assetio::writeGif("img/shared.gif", image);
        const Picture picture = Picture::load("img/shared.gif", MainGame::window);
        fillWhole(MainGame::window,
                  SDL_MapRGB(MainGame::window->format, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b));
        picture.draw(MainGame::window, LEFT, TOP);
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            const std::uint8_t entry = image.pixels[i];
            const assetio::Rgb expected = entry == 2 ? BACKGROUND : image.palette[entry];
            const SDL_Color shown = pixelAt(LEFT + i % WIDTH, TOP + i / WIDTH);
            EXPECT_TRUE(sameColour(shown, expected))
                << test.what << ": entry " << int(entry) << " at " << i % WIDTH << ", " << i / WIDTH
                << " shows " << describe(shown);
        }
    }
}

} // namespace
