/*
 * Checks the status line from two sides: which font file findFont settles on, and what the game
 * then paints in its window. Most font tests build a private fontconfig world out of links to
 * installed fonts and pass it to findFont, so the machine's other fonts cannot sway the result;
 * one passes no config and takes the machine's own choice. The painting tests put enemy tanks into
 * an empty window, run frameSteps and compare pixels.
 */
#include "GameFixture.h"

#include "game/MainGame.h"
#include "game/TextFont.h"
#include "items/EnemyTank.h"
#include "platform/linux/FontconfigLookup.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The eight characters before the number and all ten digits, so a font that covers this text
// covers the line at any count.
constexpr const char* STATUS_TEXT = "敌方坦克剩余数量0123456789";
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* WENKAI = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
constexpr const char* UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc";

class StatusFontTest : public GameTest {
protected:
    // A fontconfig world of just these fonts; `renameTo` gives the first a new family name
    // as fontconfig scans it, so a "kaiti" can exist without shipping a font.
    FcConfig* configWith(const std::vector<const char*>& fonts, const char* renameTo = nullptr) {
        const fs::path dir = folder / "fonts";
        fs::create_directories(dir);
        // create_symlink throws when the link already exists, so a test that calls configWith
        // twice must remove the fonts folder in between.
        for (const char* font : fonts)
            fs::create_symlink(font, dir / fs::path(font).filename());
        std::ofstream conf(folder / "fonts.conf");
        conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
             << "<fontconfig><dir>" << dir.string() << "</dir><cachedir>"
             << (folder / "cache").string() << "</cachedir>";
        // The rule matches on the full path of the first link, so the other fonts keep their
        // family names, and `fonts` must not be empty when a name is given.
        if (renameTo)
            conf << "<match target=\"scan\"><test name=\"file\"><string>"
                 << (dir / fs::path(fonts.front()).filename()).string()
                 << "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>"
                 << renameTo << "</string></edit></match>";
        conf << "</fontconfig>\n";
        // Closing flushes the text to disk, where fontconfig reads it next.
        conf.close();
        FcConfig* config = FcConfigCreate();
        EXPECT_TRUE(FcConfigParseAndLoad(
            config, reinterpret_cast<const FcChar8*>((folder / "fonts.conf").c_str()), FcTrue));
        EXPECT_TRUE(FcConfigBuildFonts(config));
        // The fixture owns the config and destroys it in TearDown; callers only borrow the
        // pointer.
        configs.push_back(config);
        return config;
    }

    void TearDown() override {
        for (FcConfig* config : configs)
            FcConfigDestroy(config);
        GameTest::TearDown();
    }

    std::string inFolder(const char* font) const {
        return (folder / "fonts" / fs::path(font).filename()).string();
    }

private:
    std::vector<FcConfig*> configs;
};

TEST_F(StatusFontTest, KaitiFamilyIsChosenInAnyCase) {
    for (const char* name : {"kaiti", "KaiTi"}) {
        fs::remove_all(folder / "fonts");
        FcConfig* config = configWith({DEJAVU, WENKAI, UKAI}, name);
        const FontFile chosen = findFont(STATUS_FONT_FAMILY, STATUS_TEXT, config);
        EXPECT_EQ(chosen.path, inFolder(DEJAVU)) << "named " << name;
        EXPECT_EQ(chosen.family, name);
    }
}

TEST_F(StatusFontTest, WithoutKaitiAFontCoveringTheTextStandsIn) {
    // DejaVu Sans has the digits but not the Chinese characters, so choosing it here would mean
    // that coverage was ignored.
    FcConfig* config = configWith({DEJAVU, WENKAI});
    const FontFile chosen = findFont(STATUS_FONT_FAMILY, STATUS_TEXT, config);
    EXPECT_EQ(chosen.path, inFolder(WENKAI)) << chosen.family;
}

TEST_F(StatusFontTest, WithNoCoveringFontSomeFontStillStandsIn) {
    FcConfig* config = configWith({DEJAVU});
    EXPECT_EQ(findFont(STATUS_FONT_FAMILY, STATUS_TEXT, config).path, inFolder(DEJAVU));
}

TEST_F(StatusFontTest, MachineChoiceHasEveryCharacterOfTheLine) {
    const FontFile chosen = findFont(STATUS_FONT_FAMILY, STATUS_TEXT);
    FcBlanks* blanks = nullptr;
    int count = 0;
    // The index picks the face inside the file, which matters for a collection such as a .ttc.
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(chosen.path.c_str()),
                                      chosen.index, blanks, &count);
    ASSERT_NE(face, nullptr) << chosen.path;
    // The set belongs to `face`, so it is used before the pattern is destroyed and not freed
    // itself.
    FcCharSet* covered = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(face, FC_CHARSET, 0, &covered), FcResultMatch);
    for (const FcChar32 character :
         {0x654cu, 0x65b9u, 0x5766u, 0x514bu, 0x5269u, 0x4f59u, 0x6570u, 0x91cfu, FcChar32('7')})
        EXPECT_TRUE(FcCharSetHasChar(covered, character))
            << chosen.path << " lacks U+" << std::hex << character;
    FcPatternDestroy(face);
}

class StatusLineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
    }
};

TEST_F(StatusLineTest, RedAntiAliasedCountAtTenTen) {
    MainGame::createEnemyTank();
    MainGame::frameSteps();
    EXPECT_TRUE(windowShowsOnBlack(MainGame::getTextSurface("敌方坦克剩余数量5"), 10, 10));
    // Red text blended into black keeps green and blue at zero: (255, 0, 0) counts as full red,
    // (128, 0, 0) as blended, and (255, 40, 0) as other. Anything else drawn in this 400 by 60
    // corner would spoil the tallies.
    int fullRed = 0, blended = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            const SDL_Color colour = pixelAt(x, y);
            if (colour.r == 0 && colour.g == 0 && colour.b == 0)
                continue;
            if (colour.g != 0 || colour.b != 0)
                ++other;
            else if (colour.r == 255)
                ++fullRed;
            else
                ++blended;
            EXPECT_GE(x, 10);
            EXPECT_GE(y, 10);
        }
    EXPECT_GT(fullRed, 10);
    EXPECT_GT(blended, 50) << "anti-aliased edges blend into the black";
    EXPECT_EQ(other, 0);
}

TEST_F(StatusLineTest, CountsListEntriesDeadOrAliveAndZeroWhenNoneAreLeft) {
    MainGame::createEnemyTank();
    for (const auto& enemy : MainGame::enemyTankList)
        enemy->live = false;
    // The first frame still counts the five dead tanks; by the time the second draws its number
    // they have left the list.
    MainGame::frameSteps();
    EXPECT_TRUE(windowShowsOnBlack(MainGame::getTextSurface("敌方坦克剩余数量5"), 10, 10));
    MainGame::frameSteps();
    EXPECT_TRUE(windowShowsOnBlack(MainGame::getTextSurface("敌方坦克剩余数量0"), 10, 10));
    EXPECT_FALSE(windowShowsOnBlack(MainGame::getTextSurface("敌方坦克剩余数量5"), 10, 10))
        << "the comparison tells counts apart";
}

} // namespace
