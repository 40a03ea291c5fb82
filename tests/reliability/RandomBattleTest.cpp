#include "BattleWatch.h"
#include "GameFixture.h"
#include "GameOutput.h"
#include "KeyMix.h"

#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Wall.h"
#include "shared/Random.h"

#include <cstdio>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr int FRAMES = 100000;
constexpr int SETTLED_FRAME = 10000;
constexpr long MEMORY_SLACK_KB = 1024;
// Far fewer than a battle of this length brings: only a key mix or a game that
// had stopped fighting would fall short.
constexpr int FEWEST_PLAYER_LOSSES = 10;
constexpr int FEWEST_ENEMY_LOSSES = 50;
constexpr int FEWEST_REFUSALS = 100;

long residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes;
}

// The game makes no new enemy tanks or walls. The field is restocked between
// frames once they are gone (the walls beyond the window stand unseen and are
// never hit), so that every frame of a long battle has something to fight.
void restock() {
    if (MainGame::enemyTankList.empty())
        MainGame::createEnemyTank();
    if (MainGame::WallList.size() == static_cast<std::size_t>(WALL_COUNT - VISIBLE_WALLS)) {
        MainGame::WallList.clear();
        MainGame::createWalls();
    }
}

// A sanitizer keeps freed memory back to catch late uses of it, so a process's
// size says nothing about leaks there; its leak check does.
constexpr bool MEMORY_IS_MEASURABLE =
#ifdef __SANITIZE_ADDRESS__
    false;
#else
    true;
#endif

class RandomBattleTest : public GameTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    // Runs the battle until its last frame or the first broken rule, and returns
    // that rule with its frame, or "".
    std::string fight(KeyMix& keys) {
        for (int frame = 1; frame <= FRAMES; ++frame) {
            for (const KeyStroke& stroke : keys.nextFrame())
                pushKey(stroke.key, stroke.pressed, stroke.modifiers, stroke.repeat);
            MainGame::frameSteps();
            const std::string problem = watch.afterFrame();
            if (!problem.empty())
                return "frame " + std::to_string(frame) + ": " + problem;
            restock();
            if (frame == SETTLED_FRAME)
                settledKb = residentKilobytes();
        }
        finalKb = residentKilobytes();
        return "";
    }

    BattleWatch watch;
    long settledKb = 0;
    long finalKb = 0;
};

TEST_P(RandomBattleTest, WhatMustAlwaysHoldHoldsEveryFrame) {
    Random::seed(GetParam());
    KeyMix keys(GetParam());
    MainGame::startUp();
    CaptureStdout();
    const std::string problem = fight(keys);
    const std::string out = GetCapturedStdout();
    ASSERT_EQ(problem, "");

    EXPECT_TRUE(isUtf8(out));
    EXPECT_TRUE(isWholeLines(out));
    int refusals = 0;
    for (const auto& line : linesOf(out)) {
        ASSERT_TRUE(isGameLine(line)) << line;
        refusals += line == "子弹数量不足";
    }
    EXPECT_EQ(fireOrderProblem(out), "");

    const int destroyed = watch.explosions.madeForPlayer;
    const int remade = watch.playerTanksMade - 1;
    EXPECT_GE(destroyed, FEWEST_PLAYER_LOSSES);
    EXPECT_GE(remade, FEWEST_PLAYER_LOSSES);
    EXPECT_LE(remade, destroyed) << "R made a tank while one was still in play";
    EXPECT_GE(watch.explosions.madeForEnemies, FEWEST_ENEMY_LOSSES);
    EXPECT_GE(refusals, FEWEST_REFUSALS);
    if (MEMORY_IS_MEASURABLE) {
        EXPECT_LE(finalKb - settledKb, MEMORY_SLACK_KB)
            << settledKb << " kB after " << SETTLED_FRAME << " frames, " << finalKb << " kB after "
            << FRAMES;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattleTest, testing::Values(1u, 2u, 3u));

} // namespace
