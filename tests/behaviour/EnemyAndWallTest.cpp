/*
 * Puts enemy tanks, walls and the player's tank on an empty window and checks where their boxes
 * end after single passes or whole frames. The helpers from battle place the pieces in MainGame's
 * shared static lists; a test then runs either the enemy pass alone or MainGame::frameSteps, which
 * also moves the player, draws and drops destroyed pieces. The movement checks rest on one rule: a
 * tank takes its whole step of speed pixels, and the step is taken back if it ends in an overlap.
 * A test that reuses a list has to clear it itself.
 */
#include "BattleSetup.h"
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "shared/Random.h"

namespace {

using battle::Motion;
using battle::placeEnemy;
using battle::placePlayer;
using battle::placeWall;

class EnemyAndWallTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
    }

    // An enemy's step and its wall test both happen in this pass, so a test can count moves
    // without running the rest of a frame.
    static void enemyPass() { MainGame::blitEnemyTank(); }
};

// Each seed is used twice: first to draw fifteen numbers by hand, then to let createEnemyTank draw
// them again. The values match only if the game draws left, speed and direction in this order,
// tank after tank, from the same ranges and with no other draw in between.
TEST_F(EnemyAndWallTest, EnemiesDrawLeftSpeedDirectionInTurn) {
    for (const std::uint32_t seed : {1u, 77u, 2024u}) {
        Random::seed(seed);
        struct Draw {
            int left, speed, direction;
        } expected[5];
        // Values in braces are evaluated from left to right, so the three draws come in a fixed
        // order. Arguments of a function call would give no such guarantee.
        for (auto& draw : expected)
            draw = {Random::between(0, 600), Random::between(1, 5), Random::between(1, 4)};

        clearBattle();
        Random::seed(seed);
        MainGame::createEnemyTank();
        ASSERT_EQ(MainGame::enemyTankList.size(), 5u);
        // Draws run from 1 to 4 and the array from 0, hence the minus one below: a draw of 3 reads
        // index 2, which is Left.
        constexpr Direction BY_DRAW[] = {Direction::Up, Direction::Down, Direction::Left,
                                         Direction::Right};
        for (int i = 0; i < 5; ++i) {
            const EnemyTank& enemy = *MainGame::enemyTankList[i];
            const Direction direction = BY_DRAW[expected[i].direction - 1];
            EXPECT_EQ(enemy.rect->left, expected[i].left) << "seed " << seed << ", tank " << i;
            EXPECT_EQ(enemy.rect->top, 100);
            EXPECT_EQ(enemy.speed, expected[i].speed) << "seed " << seed << ", tank " << i;
            EXPECT_EQ(enemy.direction, direction) << "seed " << seed << ", tank " << i;
            EXPECT_EQ(enemy.step, 20);
            // The box comes from the picture of the direction drawn, which differ in size.
            const char* paths[] = {"img/enemy1U.gif", "img/enemy1D.gif", "img/enemy1L.gif",
                                   "img/enemy1R.gif"};
            // The paths must stand in the order in which indexOf numbers the directions.
            const auto picture = fixture(paths[indexOf(direction)]);
            EXPECT_EQ(enemy.rect->width, picture.width);
            EXPECT_EQ(enemy.rect->height, picture.height);
        }
    }
}

// The counter goes from 20 down to 0 with one move at each value, which makes 21 moves and leaves
// it at -1. The pass that finds -1 moves nothing and sets it back to 20, so a whole cycle takes 22
// passes. At speed 3 the tank ends at 300 - 63 = 237.
TEST_F(EnemyAndWallTest, WanderCycleIsTwentyOneStepsThenOneFrameToTurn) {
    EnemyTank& enemy = placeEnemy(300, 300, 3, Direction::Left);
    for (int frame = 1; frame <= 21; ++frame) {
        enemyPass();
        EXPECT_EQ(enemy.rect->left, 300 - 3 * frame) << "frame " << frame;
    }
    EXPECT_EQ(enemy.step, -1);
    enemyPass();
    EXPECT_EQ(enemy.rect->left, 300 - 3 * 21) << "the turning frame makes no move";
    EXPECT_EQ(enemy.step, 20);
}

// The edge is tested on the old position: 3 is still inside, so the step of 5 goes to -2, and from
// there each further step is refused. Refused steps use up the counter too, so a tank stuck at an
// edge still reaches its turning pass.
TEST_F(EnemyAndWallTest, BlockedStepsCountDownLikeAnyOther) {
    EnemyTank& enemy = placeEnemy(3, 300, 5, Direction::Left);
    enemyPass();
    EXPECT_EQ(enemy.rect->left, -2) << "the edge test comes before the step";
    for (int frame = 2; frame <= 21; ++frame) {
        enemyPass();
        EXPECT_EQ(enemy.rect->left, -2) << "frame " << frame;
    }
    EXPECT_EQ(enemy.step, -1);
    enemyPass();
    EXPECT_EQ(enemy.step, 20);
}

// The expected gap is the remainder of gap divided by speed. With speed 5 and gap 7 one step
// leaves 2, and the next would overlap and is undone; gap 5 leaves 0, because touching is not
// overlapping.
struct WallStopCase {
    int speed;
    int gap; // between the tank's bottom and the wall's top before it drives down
    int expectedGap;
};

TEST_F(EnemyAndWallTest, TankDrivingIntoAWallStopsShortByUpToSpeedLessOne) {
    const Wall& wall = placeWall(300, 180);
    const WallStopCase cases[] = {{5, 4, 4}, {5, 5, 0}, {5, 7, 2}, {4, 3, 3}, {1, 1, 0}, {3, 0, 0}};
    for (const auto& test : cases) {
        // Without this, the tank of the previous case would stay in the list and be driven along.
        MainGame::enemyTankList.clear();
        EnemyTank& enemy = placeEnemy(310, 0, test.speed, Direction::Down);
        // The height comes from the tank's picture, so the tank is made first and moved to its
        // starting place afterwards.
        enemy.rect->top = wall.rect->top - enemy.rect->height - test.gap;
        // Ten passes are enough for each case to reach the wall, and fewer than the 21 moves after
        // which the tank would turn away.
        for (int frame = 0; frame < 10; ++frame)
            enemyPass();
        EXPECT_EQ(wall.rect->top - (enemy.rect->top + enemy.rect->height), test.expectedGap)
            << "speed " << test.speed << ", gap " << test.gap;
    }
}

TEST_F(EnemyAndWallTest, PlayerStopsAtWallsDeadOrAliveButSlidesAlongAnEdge) {
    Wall& wall = placeWall(300, 180);
    wall.live = false; // destroyed but not yet removed: still in the way
    const int wallBottom = wall.rect->top + wall.rect->height;
    // Two pixels below the wall, a step of 5 upwards ends three pixels inside it.
    MyTank& tank = placePlayer(310, wallBottom + 2, Direction::Up, Motion::Driving);
    tank.move(); // a frame's wall pass would remove the dead wall first
    tank.hitWalls();
    EXPECT_EQ(tank.rect->top, wallBottom + 2);
    MainGame::frameSteps();
    EXPECT_EQ(tank.rect->top, wallBottom - 3) << "once removed, it blocks no more";

    tank.rect->top = wallBottom;
    tank.direction = Direction::Right;
    MainGame::frameSteps();
    EXPECT_EQ(tank.rect->left, 315) << "touching the wall's edge is no overlap";
    EXPECT_EQ(tank.rect->top, wallBottom);
}

TEST_F(EnemyAndWallTest, TankMadeInsideAWallLeavesOnlyByAMoveThatEndsClear) {
    const Wall& wall = placeWall(300, 180);
    MyTank& tank = placePlayer(300, 180, Direction::Left, Motion::Driving);
    // The left position at which the tank's right edge just touches the wall's left edge.
    const int clearLeft = wall.rect->left - tank.rect->width;
    for (int frame = 0; frame < 5; ++frame)
        MainGame::frameSteps();
    EXPECT_EQ(tank.rect->left, 300) << "every move that still overlaps is undone";

    tank.rect->left = clearLeft + 3; // one step of 5 ends clear of the wall
    // The tank starts three pixels inside the wall and ends two pixels clear. Where it began does
    // not matter, just whether the end of the step overlaps.
    MainGame::frameSteps();
    EXPECT_EQ(tank.rect->left, clearLeft - 2);
}

TEST_F(EnemyAndWallTest, PlayerAndEnemyStopEachOtherEvenWhenMadeOverlapping) {
    EnemyTank& enemy = placeEnemy(300, 100, 5, Direction::Down);
    // A gap of 3 is smaller than a step of 5, so a step by either tank would end two pixels inside
    // the other.
    MyTank& player = placePlayer(300, 100 + enemy.rect->height + 3, Direction::Up, Motion::Driving);
    const int playerTop = player.rect->top;
    MainGame::frameSteps();
    EXPECT_EQ(enemy.rect->top, 100) << "the enemy's step into the player is undone";
    EXPECT_EQ(player.rect->top, playerTop) << "the player's step into the enemy is undone";

    player.rect->top = 110; // now they overlap
    player.direction = Direction::Right;
    enemy.direction = Direction::Left;
    MainGame::frameSteps();
    EXPECT_EQ(enemy.rect->left, 300);
    EXPECT_EQ(player.rect->left, 300);

    // Away from each other, far enough to end clear in one step.
    enemy.rect->left = 300 - enemy.rect->width + 3;
    // The boxes share three columns, so a single step of 5 by either tank already parts them with
    // two pixels to spare.
    MainGame::frameSteps();
    EXPECT_EQ(enemy.rect->left, 300 - enemy.rect->width - 2);
    EXPECT_EQ(player.rect->left, 305);
}

TEST_F(EnemyAndWallTest, EnemiesPassThroughOneAnother) {
    // The boxes overlap from the start, yet no step is undone: ten passes take the first 50 pixels
    // left and the second 20 pixels right.
    EnemyTank& first = placeEnemy(300, 300, 5, Direction::Left);
    EnemyTank& second = placeEnemy(290, 300, 2, Direction::Right);
    for (int frame = 0; frame < 10; ++frame)
        enemyPass();
    EXPECT_EQ(first.rect->left, 250);
    EXPECT_EQ(second.rect->left, 310);
}

TEST_F(EnemyAndWallTest, WallsLieOverTanksAndEnemiesOverThePlayer) {
    placeWall(300, 180);
    placeEnemy(300, 180, 1, Direction::Up).step = -1; // turns in place this frame
    placePlayer(300, 180);
    MainGame::frameSteps();
    EXPECT_TRUE(sameColour(pixelAt(310, 190), fixture("img/steels.gif").colour))
        << describe(pixelAt(310, 190));

    MainGame::WallList.clear();
    // The frame before has set the counter back to 20, so it must be put to -1 again for the enemy
    // to stay in place.
    MainGame::enemyTankList.front()->step = -1;
    MainGame::frameSteps();
    const SDL_Color top = pixelAt(310, 190);
    EXPECT_FALSE(sameColour(top, fixture("img/p1tankU.gif").colour)) << describe(top);
    // Turning may leave the enemy facing another way, so the check cannot name one picture and
    // looks for the missing red instead.
    EXPECT_EQ(top.r, 0) << "an enemy picture, all of which have no red: " << describe(top);
}

} // namespace
