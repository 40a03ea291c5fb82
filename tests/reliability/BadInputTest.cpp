#include "AssetDamage.h"
#include "ChildRun.h"
#include "GameFixture.h"
#include "GameOutput.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"
#include "items/EnemyTank.h"

namespace {

namespace fs = std::filesystem;

// Any reason at all: the library's own words, which change between its releases.
constexpr const char* LIBRARY_REASON = "";

struct DamageCase {
    Damage damage;
    const char* name;
    // The reason, for a picture and for a sound, where the game words it.
    const char* pictureReason;
    const char* soundReason;
};

const DamageCase DAMAGES[] = {
    {Damage::Missing, "missing", LIBRARY_REASON, LIBRARY_REASON},
    {Damage::Empty, "empty", LIBRARY_REASON, LIBRARY_REASON},
    {Damage::CutInHalf, "cut in half", "the file ends before its first image does",
     "the file ends before its sound data does"},
    {Damage::Text, "text", LIBRARY_REASON, LIBRARY_REASON},
    {Damage::Folder, "a folder", LIBRARY_REASON, LIBRARY_REASON},
};

const char* const START_UP_FILES[] = {
    asset::PLAYER_TANK[0], asset::PLAYER_TANK[1], asset::PLAYER_TANK[2], asset::PLAYER_TANK[3],
    asset::ENEMY_TANK[0],  asset::ENEMY_TANK[1],  asset::ENEMY_TANK[2],  asset::ENEMY_TANK[3],
    asset::WALL,           asset::START_SOUND,
};

// A failure as a player meets it: the process exits with status 1 (one that
// exits, rather than being killed, leaves no core) and writes one line on
// standard error: `start`, then `reason` when the game words it, otherwise any
// non-empty reason. Both streams are well-formed UTF-8 lines, and standard
// output holds only the game's own lines.
void expectReported(const GameRun& run, const std::string& start, const std::string& reason) {
    EXPECT_EQ(run.exit.signal, 0);
    EXPECT_EQ(run.exit.status, 1);
    EXPECT_TRUE(isUtf8(run.err) && isUtf8(run.out)) << run.err << run.out;
    EXPECT_TRUE(isWholeLines(run.out)) << run.out;
    for (const auto& line : linesOf(run.out))
        EXPECT_TRUE(isGameLine(line)) << line;
    ASSERT_EQ(linesOf(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(isWholeLines(run.err)) << run.err;
    const std::string message = linesOf(run.err).front();
    ASSERT_EQ(message.compare(0, start.size(), start), 0) << message;
    if (reason.empty())
        EXPECT_GT(message.size(), start.size()) << "no reason: " << message;
    else
        EXPECT_EQ(message.substr(start.size()), reason) << message;
}

const std::vector<std::string> DUMMY_DRIVERS = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

class BadInputTest : public GameTest {
protected:
    // The frames of a battle that hardly moves: enough for a bullet to cross the
    // few pixels to its target, far too few for anything to go on for ever.
    static void playFrames() {
        constexpr int FRAMES = 50;
        for (int frame = 0; frame < FRAMES; ++frame)
            MainGame::frameSteps();
    }

    // The player fires first thing: the first shot, and the first accepted one.
    static void firstShot() {
        MainGame::startUp();
        tapKey(SDLK_SPACE);
        playFrames();
    }

    // The player fires at an enemy tank that stands just ahead: the first hit,
    // and the first explosion it makes.
    static void firstHit() {
        constexpr int LEFT = 250;
        constexpr int TOP = 240; // clear of the walls above and the player below
        MainGame::startUp();
        EnemyTank& target = *MainGame::enemyTankList.front();
        target.rect->left = target.oldLeft = LEFT;
        target.rect->top = target.oldTop = TOP;
        target.speed = 0;
        tapKey(SDLK_SPACE);
        playFrames();
    }
};

TEST_F(BadInputTest, FilesLoadedAtStartUpEndTheGameThereWithTheirReason) {
    for (const std::string path : START_UP_FILES) {
        for (const auto& test : DAMAGES) {
            SCOPED_TRACE(path + " " + test.name);
            damage(path, test.damage);
            const GameRun run = runGame(folder, DUMMY_DRIVERS);
            expectReported(run, "cannot load " + path + ": ",
                           isSound(path) ? test.soundReason : test.pictureReason);
            EXPECT_EQ(run.out, "");
            restore(path);
        }
    }
}

// Each of these ended the game in a library, with a crash or minutes of work,
// before the game looked at the file itself.
TEST_F(BadInputTest, FilesTheFuzzersFoundEndTheGameWithTheirReason) {
    for (const auto& found : FOUND_FILES) {
        SCOPED_TRACE(found.name);
        writeFile(found.path, found.bytes);
        const GameRun run = runGame(folder, DUMMY_DRIVERS);
        expectReported(run, std::string("cannot load ") + found.path + ": ", found.reason);
        EXPECT_EQ(run.out, "");
        restore(found.path);
    }
}

TEST_F(BadInputTest, FilesLoadedLaterEndTheGameAtTheirFirstUse) {
    struct LaterFile {
        const char* path;
        void (*play)();
        const char* outBefore; // what the game wrote before the file was needed
    };
    const LaterFile laterFiles[] = {
        {asset::SHELL, firstShot, "发射子弹\n"},
        {asset::FIRE_SOUND, firstShot, "发射子弹\n"},
        {asset::BLAST[0], firstHit, "发射子弹\n当前子弹的数量：1\n"},
        {asset::BLAST[1], firstHit, "发射子弹\n当前子弹的数量：1\n"},
        {asset::BLAST[2], firstHit, "发射子弹\n当前子弹的数量：1\n"},
        {asset::BLAST[3], firstHit, "发射子弹\n当前子弹的数量：1\n"},
        {asset::BLAST[4], firstHit, "发射子弹\n当前子弹的数量：1\n"},
        {asset::HIT_SOUND, firstHit, "发射子弹\n当前子弹的数量：1\n"},
    };
    for (const auto& later : laterFiles) {
        const std::string path = later.path;
        for (const auto& test : DAMAGES) {
            SCOPED_TRACE(path + " " + test.name);
            damage(path, test.damage);
            const GameRun run = runInChild(later.play);
            expectReported(run, "cannot load " + path + ": ",
                           isSound(path) ? test.soundReason : test.pictureReason);
            EXPECT_EQ(run.out, later.outBefore);
            restore(path);
        }
    }
}

TEST_F(BadInputTest, AMissingDisplayOrSoundOutputOrAssetFolderIsReported) {
    struct Surrounding {
        const char* name;
        std::vector<std::string> env;
        const char* start;
    };
    const Surrounding surroundings[] = {
        {"no display",
         {"SDL_VIDEODRIVER=x11", "DISPLAY=:93", "SDL_AUDIODRIVER=dummy"},
         "cannot initialise the display: "},
        {"a sound output that can't be opened",
         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk",
          "SDL_DISKAUDIOFILE=" + (folder / "gone/sound.raw").string()},
         "cannot open the sound output: "},
        // As on a machine with no sound card: ALSA finds no device, and has its say.
        {"no sound device",
         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/dev/null"},
         "cannot open the sound output: "},
    };
    for (const auto& surrounding : surroundings) {
        SCOPED_TRACE(surrounding.name);
        expectReported(runGame(folder, surrounding.env), surrounding.start, LIBRARY_REASON);
    }

    // This build has no pictures beside its program to fall back on: a working
    // folder without img/ ends the game at the first picture, as one with a file
    // in its place does.
    fs::remove_all("img");
    {
        SCOPED_TRACE("no img/");
        expectReported(runGame(folder, DUMMY_DRIVERS),
                       "cannot load img/p1tankU.gif: ", LIBRARY_REASON);
    }
    writeFile("img", "a file where the folder should be\n");
    {
        SCOPED_TRACE("a file named img");
        expectReported(runGame(folder, DUMMY_DRIVERS),
                       "cannot load img/p1tankU.gif: ", LIBRARY_REASON);
    }
}

} // namespace
