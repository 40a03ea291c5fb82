/*
 * Checks the life of a shell from the key press or an enemy's random draw, through its start and
 * flight, to its hits on tanks and walls. The state lives in MainGame's static lists, which the
 * tests fill through the battle helpers and then put through a shell's own method, one blit pass
 * or a whole frame. Destroyed objects are first marked as not live and leave their list in a later
 * step, so several tests look at entries that are dead but still listed.
 */
#include "BattleSetup.h"
#include "GameFixture.h"

#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "shared/Random.h"

namespace {

using battle::placeBullet;
using battle::placeEnemy;
using battle::placePlayer;
using battle::placeWall;

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class BulletTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
    }

    // Reuses the tank there is, dead or alive, and places one only if there is none. A test can
    // therefore call it repeatedly and get the same tank until the game discards it.
    static MyTank& player() {
        return MainGame::my_tank ? *MainGame::my_tank
                                 : placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
    }

    // Queues the presses first and has them handled together, with no frame between them.
    static std::string pressSpaces(int count) {
        for (int i = 0; i < count; ++i)
            tapKey(SDLK_SPACE);
        return handleEvents();
    }
};

TEST_F(BulletTest, SpaceFiresUpToThreeWithItsLines) {
    player();
    EXPECT_EQ(pressSpaces(4), "发射子弹\n当前子弹的数量：1\n"
                              "发射子弹\n当前子弹的数量：2\n"
                              "发射子弹\n当前子弹的数量：3\n"
                              "发射子弹\n子弹数量不足\n当前子弹的数量：3\n");
    ASSERT_EQ(MainGame::bulletList.size(), 3u);
    for (const auto& bullet : MainGame::bulletList) {
        EXPECT_EQ(bullet->rect->left, MainGame::bulletList.front()->rect->left);
        EXPECT_EQ(bullet->rect->top, MainGame::bulletList.front()->rect->top);
        EXPECT_EQ(bullet->direction, Direction::Up) << "a standing tank fires where it faces";
    }
}

TEST_F(BulletTest, LimitCountsDeadBulletsUntilTheirPassRemovesThem) {
    player();
    pressSpaces(3);
    MainGame::bulletList[1]->live = false;
    tapKey(SDLK_SPACE);
    // The press is still queued here and is handled inside frameSteps, so the capture must begin
    // before the frame.
    CaptureStdout();
    MainGame::frameSteps(); // step 3 sees three entries; step 12 removes the dead one
    EXPECT_EQ(GetCapturedStdout(), "发射子弹\n子弹数量不足\n当前子弹的数量：3\n");
    EXPECT_EQ(MainGame::bulletList.size(), 2u);
    EXPECT_EQ(pressSpaces(1), "发射子弹\n当前子弹的数量：3\n");
}

TEST_F(BulletTest, NoLiveTankNoShotAndNoLine) {
    // This press must come before the first call of player(), which would place a tank.
    EXPECT_EQ(pressSpaces(1), "");
    player().live = false;
    EXPECT_EQ(pressSpaces(2), "");
    EXPECT_TRUE(MainGame::bulletList.empty());
}

// A tank's place and where its bullet must start. Centring adds (60 - 11) / 2 = 24.5: 100 gives
// 124.5 and so 124, while -40 gives -15.5 and so -15, where rounding down would give -16. Upward
// the bullet's height comes off (200 - 11 = 189); downward the tank's is added (200 + 60 = 260).
struct StartCase {
    int left, top;
    Direction direction;
    int bulletLeft, bulletTop;
};

// A 60 x 60 tank and an 11 x 11 bullet: halves fall on .5, which is dropped toward zero.
TEST_F(BulletTest, StartsOutsideTheFacedSideCentredAndTruncatedTowardZero) {
    writeFixturePicture("img/p1tankU.gif", 60, 60, {250, 200, 0});
    writeFixturePicture("img/enemymissile.gif", 11, 11, {255, 255, 255});
    const StartCase cases[] = {
        {100, 200, Direction::Up, 124, 189},   {100, 200, Direction::Down, 124, 260},
        {100, 200, Direction::Left, 89, 224},  {100, 200, Direction::Right, 160, 224},
        {0, 200, Direction::Left, -11, 224},   {-40, 200, Direction::Up, -15, 189},
        {-40, -40, Direction::Right, 20, -15}, {-2, 0, Direction::Up, 22, -11},
    };
    for (const auto& test : cases) {
        MyTank& tank = placePlayer(test.left, test.top);
        tank.direction = test.direction;
        const auto bullet = tank.shot();
        EXPECT_EQ(bullet->rect->left, test.bulletLeft) << test.left << "," << test.top;
        EXPECT_EQ(bullet->rect->top, test.bulletTop) << test.left << "," << test.top;
        EXPECT_EQ(bullet->rect->width, 11);
        EXPECT_EQ(bullet->direction, test.direction);
        EXPECT_FALSE(bullet->rect->overlaps(*tank.rect)) << "it starts touching, not inside";
    }
}

// The move that finds the bullet wholly outside ends it without moving it, so the last position
// repeats. Up from 5 with height 7 gives -1, then -7, where its lower edge is at 0, then death at
// -7. One that starts at -9 with width 9 dies on its first move.
struct FlightCase {
    Direction direction;
    int left, top;
    std::vector<int> positions; // the moving coordinate after each move until it dies
};

TEST_F(BulletTest, FliesSixPixelsAFrameAndDiesOnceWhollyBeyondItsEdge) {
    // The fixture bullet is 9 x 7.
    const FlightCase cases[] = {
        {Direction::Up, 100, 5, {-1, -7, -7}},
        {Direction::Down, 100, 488, {494, 500, 500}},
        {Direction::Left, 4, 100, {-2, -8, -14, -14}},
        {Direction::Right, 690, 100, {696, 702, 702}},
        {Direction::Left, -9, 100, {-9}},
    };
    for (const auto& test : cases) {
        Bullet& bullet =
            placeBullet(MainGame::bulletList, player(), test.left, test.top, test.direction);
        for (std::size_t i = 0; i < test.positions.size(); ++i) {
            EXPECT_TRUE(bullet.live);
            bullet.move();
            const bool vertical =
                test.direction == Direction::Up || test.direction == Direction::Down;
            EXPECT_EQ(vertical ? bullet.rect->top : bullet.rect->left, test.positions[i])
                << static_cast<char>(test.direction) << " move " << i;
        }
        EXPECT_FALSE(bullet.live) << static_cast<char>(test.direction);
    }
}

TEST_F(BulletTest, EnemyFiresFifteenTimesInAThousand) {
    EnemyTank& enemy = placeEnemy(300, 300, 1);
    int shots = 0;
    constexpr int TRIES = 200000;
    for (int i = 0; i < TRIES; ++i)
        if (enemy.shot())
            ++shots;
    // About 3000 shots are expected, with a standard deviation near 54, so chance alone hardly
    // ever exceeds the margin of 300.
    EXPECT_NEAR(shots, TRIES * 15 / 1000, 300);

    Random::seed(99);
    std::vector<bool> expected;
    for (int i = 0; i < 500; ++i)
        expected.push_back(Random::between(1, 1000) <= 15);
    // The same seed replays the numbers drawn above, so shot must make one such draw per call; an
    // extra one would shift the rest of the sequence.
    Random::seed(99);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(enemy.shot() != nullptr, expected[i]) << "draw " << i;
}

TEST_F(BulletTest, OneShellDestroysEveryTankItOverlapsAndWearsEveryWall) {
    EnemyTank& first = placeEnemy(300, 300, 1);
    EnemyTank& second = placeEnemy(305, 305, 1);
    first.live = false; // destroyed earlier in the pass: hit again all the same
    placeWall(300, 300);
    Bullet& shell = placeBullet(MainGame::bulletList, player(), 320, 320, Direction::Up);
    shell.hitEnemyTank();
    shell.hitWalls();
    EXPECT_FALSE(shell.live);
    EXPECT_FALSE(second.live);
    // The tank that was already dead gets an explosion too, hence two.
    EXPECT_EQ(MainGame::ExplodeList.size(), 2u);
    EXPECT_EQ(MainGame::WallList.front()->hp, 2);
}

TEST_F(BulletTest, TwoShellsTakeAOneHitWallToMinusOne) {
    Wall& wall = placeWall(300, 100, 1);
    placeBullet(MainGame::Enemy_bulletList, player(), 310, 120, Direction::Down);
    placeBullet(MainGame::Enemy_bulletList, player(), 330, 120, Direction::Down);
    MainGame::blitEnemyBullet();
    // The count goes from 1 to 0 to -1 within one pass, so code that reads hp cannot rely on it
    // stopping at zero.
    EXPECT_EQ(wall.hp, -1);
    EXPECT_FALSE(wall.live);
    EXPECT_FALSE(MainGame::Enemy_bulletList[0]->live);
    EXPECT_FALSE(MainGame::Enemy_bulletList[1]->live);
    // The dead wall stays listed until this pass removes it, so wall must not be used afterwards.
    MainGame::blitWalls();
    EXPECT_TRUE(MainGame::WallList.empty());
}

TEST_F(BulletTest, OnlyTheFirstEnemyShellOfAPassDestroysThePlayer) {
    MyTank& tank = player();
    placeBullet(MainGame::Enemy_bulletList, player(), 270, 310, Direction::Left);
    placeBullet(MainGame::Enemy_bulletList, player(), 275, 315, Direction::Left);
    MainGame::blitEnemyBullet();
    EXPECT_FALSE(tank.live);
    EXPECT_FALSE(MainGame::Enemy_bulletList[0]->live);
    EXPECT_TRUE(MainGame::Enemy_bulletList[1]->live) << "the dead tank is no longer tested";
    EXPECT_EQ(MainGame::ExplodeList.size(), 1u);
}

TEST_F(BulletTest, ShellsPassThroughTheirOwnSide) {
    MyTank& tank = player();
    EnemyTank& enemy = placeEnemy(100, 100, 1);
    placeBullet(MainGame::bulletList, player(), 270, 310, Direction::Left);
    placeBullet(MainGame::Enemy_bulletList, player(), 110, 110, Direction::Left);
    MainGame::blitBullet();
    MainGame::blitEnemyBullet();
    EXPECT_TRUE(tank.live);
    EXPECT_TRUE(enemy.live);
    EXPECT_TRUE(MainGame::bulletList.front()->live);
    EXPECT_TRUE(MainGame::Enemy_bulletList.front()->live);
}

TEST_F(BulletTest, ShellsInFlightCountForTheNextTank) {
    MyTank& tank = player();
    pressSpaces(2);
    tank.live = false;
    // The frame drops the tank from MainGame, so the reference tank must not be used after it.
    MainGame::frameSteps(); // discards the tank; the shells fly on
    ASSERT_EQ(MainGame::my_tank, nullptr);
    // This key must be queued ahead of the spaces, which need a live tank to fire.
    tapKey(SDLK_r);
    EXPECT_EQ(pressSpaces(2),
              "发射子弹\n当前子弹的数量：3\n发射子弹\n子弹数量不足\n当前子弹的数量：3\n");
}

} // namespace
