#include "CueRecorder.h"
#include "SoundFixture.h"

#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using battle::makeBullet;
using battle::placeEnemy;
using battle::placePlayer;
using battle::placeWall;

using cues::cue;
using cues::repeated;
using Calls = std::vector<std::string>;

constexpr const char* START = "img/start.wav";
constexpr const char* FIRE = "img/fire.wav";
constexpr const char* HIT = "img/hit.wav";

// Works on its own copy of `first`, and keeps call order: the calls of `second` come last.
Calls joined(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class CueTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        openEmptyWindow();
    }

    // Only queues the keys. The next handleEvents takes them all in one go, so no frame runs
    // between two shots to remove bullets.
    static void pressKeys(const std::vector<SDL_Keycode>& keys) {
        for (const SDL_Keycode key : keys)
            tapKey(key);
    }
};

// The moment of the start cue is told by the tank `my_tank` holds at its load.
std::string playerId() {
    char id[32];
    // The address identifies the tank object. A load made before the new tank was stored would
    // give the text of a null pointer instead and fail the comparison.
    std::snprintf(id, sizeof id, "%p", static_cast<const void*>(MainGame::my_tank.get()));
    return id;
}

TEST_F(CueTest, StartCueFollowsTheNewTankAtStartUpAndOnR) {
    // Set before startUp, because the start cue is given inside it.
    cues::probeAtLoad(playerId);
    MainGame::startUp();
    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_EQ(cues::calls(), cue(START));
    EXPECT_EQ(cues::probedAtLoad(), Calls{playerId()});

    // R makes a tank only when `my_tank` is null, so a dead tank must first be discarded by a
    // frame.
    MainGame::my_tank->live = false;
    MainGame::frameSteps();
    ASSERT_EQ(MainGame::my_tank, nullptr) << "the destroyed tank is discarded in step 6";
    cues::clear();
    // clear() also drops the probe, so it has to be installed again.
    cues::probeAtLoad(playerId);
    tapKey(SDLK_r);
    handleEvents();
    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_EQ(cues::calls(), cue(START));
    EXPECT_EQ(cues::probedAtLoad(), Calls{playerId()});
}

// One batch of keys pressed in an arranged battle. `bulletsAtEachLoad` has one entry for each load
// in `expected`, and is empty when the keys should be silent.
struct KeyCase {
    const char* what;
    std::function<void()> arrange;
    std::vector<SDL_Keycode> keys;
    Calls expected;
    Calls bulletsAtEachLoad;
};

// Counts the whole list, dead bullets included, because that is the number the limit of three
// applies to.
std::string playerBullets() {
    return (MainGame::my_tank ? "tank, " : "no tank, ") +
           std::to_string(MainGame::bulletList.size());
}

TEST_F(CueTest, KeysGiveStartAndFireCuesOnlyForWhatTheyMake) {
    const auto standing = [] { placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP); };
    const auto withBullets = [](int count) {
        placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
        for (int i = 0; i < count; ++i) {
            MainGame::bulletList.push_back(makeBullet(0, 0));
            MainGame::bulletList.back()->live = false;
        }
    };
    const KeyCase cases[] = {
        {"three quick shots",
         standing,
         {SDLK_SPACE, SDLK_SPACE, SDLK_SPACE},
         repeated(FIRE, 3),
         {"tank, 1", "tank, 2", "tank, 3"}},
        {"a fourth shot is refused",
         standing,
         {SDLK_SPACE, SDLK_SPACE, SDLK_SPACE, SDLK_SPACE},
         repeated(FIRE, 3),
         {"tank, 1", "tank, 2", "tank, 3"}},
        {"two dead bullets not yet removed leave one shot",
         [&] { withBullets(2); },
         {SDLK_SPACE, SDLK_SPACE},
         cue(FIRE),
         {"tank, 3"}},
        {"three dead bullets not yet removed refuse the shot",
         [&] { withBullets(3); },
         {SDLK_SPACE},
         {},
         {}},
        {"R with a tank present", standing, {SDLK_r, SDLK_SPACE}, cue(FIRE), {"tank, 1"}},
        {"R with no tank, then a shot",
         [] {},
         {SDLK_r, SDLK_SPACE},
         joined(cue(START), cue(FIRE)),
         {"tank, 0", "tank, 1"}},
        {"a destroyed tank neither fires nor is replaced",
         [] { placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP).live = false; },
         {SDLK_SPACE, SDLK_r},
         {},
         {}},
        {"arrows are silent", standing, {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN}, {}, {}},
    };
    for (const auto& test : cases) {
        clearBattle();
        test.arrange();
        cues::clear();
        cues::probeAtLoad(playerBullets);
        pressKeys(test.keys);
        handleEvents();
        EXPECT_EQ(cues::calls(), test.expected) << test.what;
        EXPECT_EQ(cues::probedAtLoad(), test.bulletsAtEachLoad) << test.what;
    }
}

// One bullet pass over an arranged battle. `battleAtEachLoad` shows the order of the hits within
// the pass, and `battleAfter` what it leaves behind.
struct HitCase {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> pass;
    Calls expected;
    Calls battleAtEachLoad;
    std::string battleAfter;
};

// The bullets head up and move 6 pixels before they test, so each one overlaps
// its targets both where it starts and where it arrives. Enemy tanks are at
// least 40 x 40, walls 60 x 50, the player's tank 44 x 36.
TEST_F(CueTest, HitCuesFollowEachHitOnAnEnemyTankOrAWallAndNothingElse) {
    // From y 215 the bullet arrives at y 209. A wall at (90, 200) spans x 90 to 150 and y 200 to
    // 250, an enemy tank at (100, 190) at least x 100 to 140 and y 190 to 230, so both positions
    // lie inside.
    const auto playerBullet = [] { MainGame::bulletList.push_back(makeBullet(110, 215)); };
    const auto enemyBullet = [] { MainGame::Enemy_bulletList.push_back(makeBullet(110, 215)); };
    const auto playerPass = [] { MainGame::blitBullet(); };
    const auto enemyPass = [] { MainGame::blitEnemyBullet(); };
    // A hit takes effect before its cue: the wall reads 2, not 3, at its own load. One bullet can
    // hit several targets in a pass, with one cue for each enemy tank or wall.
    const HitCase cases[] = {
        {"a player's bullet on an enemy tank and a wall",
         [&] {
             placePlayer(400, 400);
             placeEnemy(100, 190, ENEMY_SPEED);
             placeWall(90, 200);
             playerBullet();
         },
         playerPass,
         repeated(HIT, 2),
         {"enemies dead; walls 3 live; player live", "enemies dead; walls 2 live; player live"},
         "enemies dead; walls 2 live; player live"},
        {"a player's bullet on two enemy tanks",
         [&] {
             // The tanks overlap, so one bullet reaches both; "dead live" at the first load shows
             // they are hit in list order.
             placeEnemy(100, 190, ENEMY_SPEED);
             placeEnemy(105, 195, ENEMY_SPEED);
             playerBullet();
         },
         playerPass,
         repeated(HIT, 2),
         {"enemies dead live; walls; player none", "enemies dead dead; walls; player none"},
         "enemies dead dead; walls; player none"},
        {"an enemy bullet wearing the last hit point off a wall",
         [&] {
             // The third argument is the wall's hit points. With 1, this single hit takes it to 0
             // and kills it.
             placeWall(90, 200, 1);
             enemyBullet();
         },
         enemyPass,
         cue(HIT),
         {"enemies; walls 0 dead; player none"},
         "enemies; walls 0 dead; player none"},
        {"an enemy bullet destroying the player's tank",
         [&] {
             placePlayer(100, 200);
             enemyBullet();
         },
         enemyPass,
         {},
         {},
         "enemies; walls; player dead"},
        {"an enemy bullet on a wall and the player's tank",
         [&] {
             // The tank still reads live at the wall's load and dead afterwards, so the wall is
             // dealt with first.
             placePlayer(100, 200);
             placeWall(90, 200);
             enemyBullet();
         },
         enemyPass,
         cue(HIT),
         {"enemies; walls 2 live; player live"},
         "enemies; walls 2 live; player dead"},
        {"an enemy bullet passing through an enemy tank",
         [&] {
             placeEnemy(100, 190, ENEMY_SPEED);
             enemyBullet();
         },
         enemyPass,
         {},
         {},
         "enemies live; walls; player none"},
        {"a player's bullet passing through the player's tank",
         [&] {
             placePlayer(100, 200);
             playerBullet();
         },
         playerPass,
         {},
         {},
         "enemies; walls; player live"},
    };
    for (const auto& test : cases) {
        clearBattle();
        test.arrange();
        cues::clear();
        cues::probeAtLoad(battle);
        test.pass();
        EXPECT_EQ(cues::calls(), test.expected) << test.what;
        EXPECT_EQ(cues::probedAtLoad(), test.battleAtEachLoad) << test.what;
        // Catches changes that make no sound, such as the death of the player's tank.
        EXPECT_EQ(battle(), test.battleAfter) << test.what;
    }
}

// Frames at full speed with enemy tanks only: they wander and fire, their bullets
// leave the field, and an explosion runs its course, all without a sound.
TEST_F(CueTest, EnemyFireAndExplosionsAreSilent) {
    // With no player and no walls, enemy bullets have nothing to hit that would give a cue.
    for (int left : {0, 150, 300, 450, 600})
        placeEnemy(left, 100, ENEMY_SPEED);
    MainGame::ExplodeList.push_back(std::make_unique<Explode>(*MainGame::enemyTankList[0]));
    cues::clear();
    std::size_t enemyBullets = 0;
    for (int frame = 0; frame < 400; ++frame) {
        MainGame::frameSteps();
        // The peak is kept because bullets leave the field again; without one, the silence would
        // prove nothing.
        enemyBullets = std::max(enemyBullets, MainGame::Enemy_bulletList.size());
    }
    ASSERT_GT(enemyBullets, 0u) << "no enemy tank fired";
    ASSERT_TRUE(MainGame::ExplodeList.empty()) << "the explosion did not finish";
    EXPECT_EQ(cues::calls(), Calls{});
}

// Writes to stderr, where the death test looks for its pattern. With no cues the full stop comes
// right after the colon; a single call would put " [" there and break the match.
void reportCuesAtExit() {
    std::string line = "cues after quit:";
    for (const auto& call : cues::calls())
        line += " [" + call + "]";
    std::fprintf(stderr, "%s.\n", line.c_str());
}

TEST_F(CueTest, QuittingIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
            cues::clear();
            removeFolderAtExit();
            std::atexit(reportCuesAtExit);
            pushQuit();
            MainGame::frameSteps();
        },
        testing::ExitedWithCode(0), "cues after quit:\\.");
}

} // namespace
