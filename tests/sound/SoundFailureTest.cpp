#include "SoundFixture.h"

#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "shared/GameError.h"

#include <fstream>
#include <functional>

namespace {

using battle::makeBullet;
using battle::placeEnemy;
using battle::placePlayer;
using battle::placeWall;

namespace fs = std::filesystem;

class SoundFailureTest : public SoundTest {};

// The message is `start` and then the library's reason, not empty, on one line;
// `named` must appear in the reason.
void expectOneLineMessage(const std::string& message, const std::string& start,
                          const std::string& named) {
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_GT(message.size(), start.size()) << "no reason: " << message;
    // The search begins after `start`, because a prefix like "cannot load img/hit.wav: " already
    // holds the file name. An empty `named` asks for no particular text.
    EXPECT_NE(message.find(named, start.size()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// `give` runs twice for each breakage, so it must first undo whatever would keep the second run
// from reaching the load.
struct SoundCue {
    const char* file;
    const char* when;
    std::function<void()> give;
};

struct Breakage {
    const char* what;
    const char* content; // nullptr: the file is removed
};

// Every cue loads its file anew: each one works once, then its file is
// taken away or spoilt while the game runs and the next cue ends the game.
TEST_F(SoundFailureTest, AnUnloadableSoundEndsTheGameAtItsNextCue) {
    const SoundCue soundCues[] = {
        {"img/start.wav", "R makes a tank",
         [] {
             MainGame::my_tank.reset();
             tapKey(SDLK_r);
             handleEvents();
         }},
        {"img/fire.wav", "an accepted shot",
         [] {
             MainGame::bulletList.clear();
             tapKey(SDLK_SPACE);
             handleEvents();
         }},
        {"img/hit.wav", "an enemy bullet hits a wall",
         [] {
             MainGame::Enemy_bulletList.push_back(makeBullet(110, 215));
             MainGame::blitEnemyBullet();
         }},
        {"img/hit.wav", "a player's bullet hits an enemy tank",
         [] {
             MainGame::WallList.clear();
             placeEnemy(100, 190, ENEMY_SPEED);
             MainGame::bulletList.clear();
             MainGame::bulletList.push_back(makeBullet(110, 215));
             MainGame::blitBullet();
         }},
    };
    const Breakage breakages[] = {
        {"missing", nullptr},
        {"not a sound", "just some text\n"},
    };
    openEmptyWindow();
    for (const auto& soundCue : soundCues) {
        for (const auto& breakage : breakages) {
            clearBattle();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
            placeWall(90, 200);
            SCOPED_TRACE(std::string(soundCue.when) + ", " + soundCue.file + " " + breakage.what);
            ASSERT_NO_THROW(soundCue.give());
            if (breakage.content)
                std::ofstream(soundCue.file, std::ios::binary) << breakage.content;
            else
                fs::remove(soundCue.file);
            try {
                soundCue.give();
                ADD_FAILURE() << "no failure";
            } catch (const GameError& error) {
                const std::string file = soundCue.file;
                expectOneLineMessage(error.what(), "cannot load " + file + ": ",
                                     breakage.content ? "" : file);
            }
            writeFixture(soundCue.file);
        }
    }
}

TEST_F(SoundFailureTest, ARefusedShotNeedsNoFireSound) {
    openEmptyWindow();
    placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
    for (int i = 0; i < 3; ++i)
        MainGame::bulletList.push_back(makeBullet(0, 0));
    fs::remove("img/fire.wav");
    tapKey(SDLK_SPACE);
    EXPECT_NO_THROW(handleEvents());
    EXPECT_EQ(MainGame::bulletList.size(), 3u);
}

TEST_F(SoundFailureTest, GameWithoutStartSoundStopsAtStartUp) {
    fs::remove("img/start.wav");
    const GameRun run = runGame(folder, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    // No signal and status 1 mean an orderly exit, not a crash.
    EXPECT_EQ(run.exit.signal, 0);
    EXPECT_EQ(run.exit.status, 1);
    expectOneLineMessage(run.err.substr(0, run.err.find('\n')),
                         "cannot load img/start.wav: ", "img/start.wav");
    // The first newline is also the last character, so stderr holds exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(SoundFailureTest, GameWithoutSoundOutputStopsAtStartUp) {
    // One driver does not exist; the other is real, but its file would lie in a folder this test
    // does not make.
    const std::vector<std::vector<std::string>> unavailable = {
        {"SDL_AUDIODRIVER=no-such-driver"},
        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (folder / "gone/output.raw").string()},
    };
    // Taken by value, so the video driver can be added after the trace has read the last sound
    // setting.
    for (auto env : unavailable) {
        SCOPED_TRACE(env.back());
        env.push_back("SDL_VIDEODRIVER=dummy");
        const GameRun run = runGame(folder, env);
        EXPECT_EQ(run.exit.signal, 0);
        EXPECT_EQ(run.exit.status, 1);
        expectOneLineMessage(run.err.substr(0, run.err.find('\n')),
                             "cannot open the sound output: ", "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
