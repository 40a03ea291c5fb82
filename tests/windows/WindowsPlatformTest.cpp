#include "GameFixture.h"

#include "game/MainGame.h"
#include "game/TextFont.h"
#include "platform/FileBytes.h"
#include "platform/FontLookup.h"
#include "platform/GameFolder.h"
#include "platform/Output.h"
#include "shared/FreeWith.h"

#include <SDL_ttf.h>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr const char* STATUS_TEXT = "敌方坦克剩余数量0123456789";
// A player's folder in two scripts beyond the ANSI code page of any one system.
constexpr const char* PLAYER_FOLDER = "Zoë/Spiele/坦克";

class WindowsPlatformTest : public GameTest {};

// The game names its files in UTF-8; the wide-character calls must find them.
TEST_F(WindowsPlatformTest, FilesInFoldersOfAnyScriptAreRead) {
    const fs::path inside = folder / fs::u8path(PLAYER_FOLDER);
    fs::create_directories(inside / "img");
    std::ofstream(inside / "img" / "tank.gif", std::ios::binary) << "GIF89a\r\n\x1a";
    const std::string path = (folder / fs::u8path(PLAYER_FOLDER) / "img" / "tank.gif").u8string();
    std::string failure = "left over";
    EXPECT_EQ(contentsOf(path, &failure), "GIF89a\r\n\x1a");
    EXPECT_EQ(failure, "");
}

TEST_F(WindowsPlatformTest, UnreadableFilesGiveTheLinuxReasons) {
    fs::create_directories(folder / fs::u8path(PLAYER_FOLDER));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(folder / fs::u8path(PLAYER_FOLDER) / "missing.gif").u8string(),
         "No such file or directory"},
        {(folder / "no folder" / "missing.gif").u8string(), "No such file or directory"},
        {(folder / fs::u8path(PLAYER_FOLDER)).u8string(), "Is a directory"},
        {"NUL", "not a regular file"},
    };
    for (const auto& unreadable : cases) {
        std::string failure;
        EXPECT_EQ(contentsOf(unreadable.path, &failure), "") << unreadable.path;
        EXPECT_EQ(failure, unreadable.reason) << unreadable.path;
    }
}

// The working folder's img/ comes first, whatever it is; only a folder without
// one (a console elsewhere, a shortcut without "Start in") leaves the game to
// the folder that holds the exe.
TEST_F(WindowsPlatformTest, TheGameWorksInItsProgramsFolderOnlyWithoutAnImgHere) {
    const fs::path programFolder = fs::u8path(ownFolder());
    ASSERT_TRUE(fs::exists(programFolder / "game_tests.exe")) << ownFolder();
    const struct {
        const char* name;
        void (*makeImg)(const fs::path& img);
        bool entersProgramsFolder;
    } cases[] = {
        {"an img folder", [](const fs::path& img) { fs::create_directory(img); }, false},
        {"a file named img", [](const fs::path& img) { std::ofstream(img) << "not a folder"; },
         false},
        {"no img", [](const fs::path&) {}, true},
    };
    for (const auto& test : cases) {
        const fs::path elsewhere = folder / fs::u8path("Zoë Müller/坦克 大战") / test.name;
        fs::create_directories(elsewhere);
        test.makeImg(elsewhere / "img");
        fs::current_path(elsewhere);
        enterGameFolder();
        // Only the exe's folder holds game_tests.exe.
        EXPECT_EQ(fs::exists("game_tests.exe"), test.entersProgramsFolder)
            << test.name << ": " << fs::current_path().u8string();
    }
}

// Redirected to a file or a pipe, the lines are UTF-8 ending in "\n", as on Linux.
TEST_F(WindowsPlatformTest, EchoLinesToAFileArePlainUtf8) {
    prepareOutput();
    CaptureStdout();
    sayLine("发射子弹");
    sayLine("当前子弹的数量：1");
    EXPECT_EQ(GetCapturedStdout(), "发射子弹\n当前子弹的数量：1\n");
}

// With a CJK font installed (the host's, under Wine), the line never shows boxes.
TEST_F(WindowsPlatformTest, TheStatusFontHasEveryCharacterOfTheLine) {
    const FontFile chosen = findFont(STATUS_FONT_FAMILY, STATUS_TEXT);
    ASSERT_TRUE(fs::exists(fs::u8path(chosen.path))) << chosen.path;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::unique_ptr<TTF_Font, FreeWith<TTF_CloseFont>> font(
        TTF_OpenFontIndex(chosen.path.c_str(), 18, chosen.index));
    ASSERT_TRUE(font) << chosen.path << ": " << TTF_GetError();
    for (const Uint32 character :
         {0x654cu, 0x65b9u, 0x5766u, 0x514bu, 0x5269u, 0x4f59u, 0x6570u, 0x91cfu, Uint32('7')})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), character))
            << chosen.family << " (" << chosen.path << ") lacks U+" << std::hex << character;
}

TEST_F(WindowsPlatformTest, WithoutTheFamilySomeInstalledFontStandsIn) {
    const FontFile chosen = findFont("no such family", "\xef\xbf\xbf");
    EXPECT_TRUE(fs::exists(fs::u8path(chosen.path))) << chosen.path;
    EXPECT_NE(chosen.family, "");
}

} // namespace
