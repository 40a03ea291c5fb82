/*
 * Runs the icon maker as a child process on GIF pictures and compares the PNG files it writes,
 * pixel by pixel, with the picture they came from. A test writes a patterned picture into a
 * scratch folder, makes an icon from it, reads the PNG back as ARGB pixels and passes both
 * surfaces to the shared comparison. The last test makes nothing and puts the icons already in the
 * build's folder through the same comparison.
 */
#include "AssetIO.h"
#include "ChildProcess.h"
#include "IconCompare.h"
#include "ScratchFolder.h"
#include "shared/FreeWith.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Surface = SurfacePtr;

// A picture with several colours and a scattered transparent colour, so that a
// shifted, flipped or wrongly keyed icon cannot match it by chance.
void writePicture(const fs::path& path, int width, int height) {
    assetio::IndexedImage image;
    image.width = width;
    image.height = height;
    image.palette = {{10, 20, 30}, {200, 40, 0}, {0, 180, 90}, {250, 250, 250}};
    image.transparentIndex = 0;
    // Pixels are added row by row. Index 0, the clear one, comes up every seventh pixel and moves
    // two to the left with each row: x = 0, 7, 14 in row 0, then x = 5, 12 in row 1, where 5 + 2
    // is 7.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back((x + 2 * y) % 7 == 0 ? 0 : 1 + (x * 3 + y) % 3);
    assetio::writeGif(path.string(), image);
}

struct ToolRun {
    int status;
    std::string err;
};

ToolRun makeIcon(const fs::path& picture, int size, const fs::path& icon) {
    constexpr std::chrono::seconds TIMEOUT{30};
    std::string err;
    const auto exit = runToEnd({MAKE_ICON, picture, std::to_string(size), icon}, {}, TIMEOUT, &err);
    // A run that yields no exit result gets status -1, so it cannot pass for a success.
    return {exit ? exit->status : -1, err};
}

// Reads a PNG, and only a PNG, as ARGB pixels.
Surface loadPng(const fs::path& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return nullptr;
    const bool png = IMG_isPNG(file);
    // SDL_image puts the stream back where it was after the check, so the load starts at the
    // file's first byte. Neither call closes the stream.
    Surface loaded(png ? IMG_LoadPNG_RW(file) : nullptr);
    SDL_RWclose(file);
    if (!loaded)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

IconCheck checkPng(SDL_Surface* icon, SDL_Surface* picture, int factor) {
    const auto pixelAt = [icon](int x, int y) {
        // The pitch counts bytes, so a quarter of it is a row's step in 32-bit pixels. This relies
        // on the conversion in loadPng.
        return static_cast<const std::uint32_t*>(icon->pixels)[y * icon->pitch / 4 + x];
    };
    return checkIcon(pixelAt, icon->w, icon->h, picture, factor);
}

struct Enlargement {
    int size;
    int factor;
};

class IconTest : public ::testing::Test {
protected:
    const ScratchFolder scratch{"quellbrand-icon"};
    const fs::path folder = scratch.path();
};

// The largest whole factor that fits, also where the size is not a multiple of
// the picture's.
TEST_F(IconTest, OddSizedPictureIsEnlargedWholeAndCentredWithItsTransparentColourClear) {
    writePicture(folder / "tank.gif", 45, 37);
    Surface picture(IMG_Load((folder / "tank.gif").c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    // Each factor is the size divided by 45, the longer side, rounded down: 256 / 45 gives 5, as
    // 225 pixels fit and 270 would not.
    for (const Enlargement& expected :
         {Enlargement{64, 1}, Enlargement{100, 2}, Enlargement{128, 2}, Enlargement{256, 5}}) {
        SCOPED_TRACE("size " + std::to_string(expected.size));
        const fs::path iconPath = folder / ("tank" + std::to_string(expected.size) + ".png");
        const ToolRun run = makeIcon(folder / "tank.gif", expected.size, iconPath);
        ASSERT_EQ(run.status, 0) << run.err;

        Surface icon = loadPng(iconPath);
        ASSERT_TRUE(icon) << "not a readable PNG: " << IMG_GetError();
        EXPECT_EQ(icon->w, expected.size);
        EXPECT_EQ(icon->h, expected.size);
        const IconCheck check = checkPng(icon.get(), picture.get(), expected.factor);
        EXPECT_EQ(check.mismatch, "");
        EXPECT_GT(check.transparent, 0);
        EXPECT_GT(check.opaque, 0);
    }
}

TEST_F(IconTest, PictureLargerThanTheIconIsRefused) {
    writePicture(folder / "wide.gif", 65, 20);
    const ToolRun run = makeIcon(folder / "wide.gif", 64, folder / "wide.png");
    EXPECT_NE(run.status, 0);
    // A run without a result also has a nonzero status; the picture's name in the error text shows
    // that the tool itself refused it.
    EXPECT_NE(run.err.find("wide.gif"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "wide.png"));
}

// The icons the build made for the desktop are the player's tank itself, at the
// sizes software centres show.
TEST(BuiltIcons, ShowThePlayersTank) {
    Surface picture(IMG_Load(ICON_PICTURE));
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 60) << "the factors below are for a 60-pixel tank";
    // At 256 the tank takes 4 * 60 = 240 pixels across, which leaves 8 clear ones on its left and
    // right.
    for (const Enlargement& expected :
         {Enlargement{64, 1}, Enlargement{128, 2}, Enlargement{256, 4}}) {
        const std::string path = BUILT_ICONS "/" + std::to_string(expected.size) + ".png";
        SCOPED_TRACE(path);
        Surface icon = loadPng(path);
        ASSERT_TRUE(icon) << "not a readable PNG: " << IMG_GetError();
        EXPECT_EQ(icon->w, expected.size);
        EXPECT_EQ(icon->h, expected.size);
        const IconCheck check = checkPng(icon.get(), picture.get(), expected.factor);
        EXPECT_EQ(check.mismatch, "");
        EXPECT_GT(check.transparent, 0) << "the tank should stand on a transparent background";
        EXPECT_GT(check.opaque, 0);
    }
}

} // namespace
