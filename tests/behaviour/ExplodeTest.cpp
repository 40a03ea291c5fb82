/*
 * Destroys tanks with hand-placed bullets and follows the blasts pass by pass until they leave the
 * list. Each test puts its tanks and bullets into MainGame's shared lists, advances with whole
 * frames or with single passes, then reads back the lists and the window's pixels. The order of
 * passes within a frame decides what is seen when, so the number of calls between checks matters.
 * A blast holds the same rectangle as its tank, which ties its place to the tank's last move.
 */
#include "BattleSetup.h"
#include "GameFixture.h"

#include "assets/Picture.h"
#include "game/Layout.h"
#include "game/MainGame.h"
#include "game/StatusLine.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"

namespace {

using battle::Motion;
using battle::placeBullet;
using battle::placeEnemy;
using battle::placePlayer;

// In the order shown: a blast's first pass draws index 0, its fifth index 4.
const char* const BLASTS[] = {"img/blast0.gif", "img/blast1.gif", "img/blast2.gif",
                              "img/blast3.gif", "img/blast4.gif"};

class ExplodeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
    }

    // The blast pictures are smaller than the tanks and each has its own colour.
    static bool showsBlast(int index, const Rect& at) {
        // Only the left and top of the rectangle are read, so callers may pass a zero width and
        // height.
        return sameColour(pixelAt(at.left + 1, at.top + 1), fixture(BLASTS[index]).colour);
    }
};

TEST_F(ExplodeTest, DestroyedEnemyIsCountedOnceMoreThenRemovedWhileItsBlastRuns) {
    placeEnemy(400, 100, 1);
    placeEnemy(100, 100, 1);
    EnemyTank& target = *MainGame::enemyTankList.front();
    target.step = -1; // turning in place, so its box stays put
    // A copy, since the second frame takes the target off its list and the later pixel checks
    // still need the place.
    const Rect at = *target.rect;
    placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
    // Just below the target, flying up: it hits in this frame's last pass.
    placeBullet(MainGame::bulletList, *MainGame::my_tank, at.left + 5, at.top + at.height + 2,
                Direction::Up);

    MainGame::frameSteps();
    ASSERT_FALSE(target.live);
    ASSERT_EQ(MainGame::ExplodeList.size(), 1u);
    EXPECT_EQ(MainGame::enemyTankList.size(), 2u) << "still listed until its next pass";
    const Explode& blast = *MainGame::ExplodeList.front();
    EXPECT_EQ(blast.rect.get(), target.rect.get()) << "the tank's own rectangle, not a copy";

    // The status line is drawn before the dead tank is removed, so this frame shows 2 although the
    // list ends it with 1.
    const Picture counted = MainGame::getTextSurface("敌方坦克剩余数量2");
    MainGame::frameSteps();
    EXPECT_EQ(MainGame::enemyTankList.size(), 1u);
    EXPECT_TRUE(showsBlast(0, at)) << describe(pixelAt(at.left + 1, at.top + 1));
    EXPECT_TRUE(windowShowsOnBlack(counted, 10, 10)) << "the status line counts it once more";

    // The hit came after the first frame's blast pass, so picture 0 belongs to the second frame
    // and pictures 1 to 4 to the third to sixth.
    for (int picture = 1; picture < 5; ++picture) {
        MainGame::frameSteps();
        EXPECT_TRUE(showsBlast(picture, at)) << "picture " << picture;
    }
    EXPECT_TRUE(windowShowsOnBlack(MainGame::getTextSurface("敌方坦克剩余数量1"), 10, 10));
    MainGame::frameSteps();
    // Must be read before the next frame, which removes the blast this reference points to.
    EXPECT_FALSE(blast.live) << "the sixth pass ends it";
    EXPECT_EQ(MainGame::ExplodeList.size(), 1u);
    EXPECT_TRUE(sameColour(pixelAt(at.left + 1, at.top + 1), {0, 0, 0}));
    MainGame::frameSteps();
    EXPECT_TRUE(MainGame::ExplodeList.empty()) << "the seventh removes it";
}

TEST_F(ExplodeTest, BlastOfADrivingPlayerFollowsItsLastMoveAndOutlivesIt) {
    MyTank& player =
        placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP, Direction::Right, Motion::Driving);
    // An enemy shell just left of the player, flying right, hits in step 8.
    placeEnemy(0, 0, 1);
    placeBullet(MainGame::Enemy_bulletList, *MainGame::enemyTankList.front(), 252, 310,
                Direction::Right);
    // The enemy was needed only to place the shell; it takes no part in the frames that follow.
    MainGame::enemyTankList.clear();

    MainGame::frameSteps();
    ASSERT_FALSE(player.live);
    EXPECT_TRUE(showsBlast(0, {PLAYER_START_LEFT, PLAYER_START_TOP, 0, 0}))
        << "drawn in step 10, before the move";
    EXPECT_EQ(player.rect->left, 265) << "a destroyed tank still takes its step";

    // Weak, so that the test does not itself keep the rectangle alive.
    const std::weak_ptr<Rect> shared = player.rect;
    MainGame::frameSteps(); // discards the tank
    ASSERT_EQ(MainGame::my_tank, nullptr);
    ASSERT_FALSE(shared.expired()) << "the blast keeps the rectangle";
    EXPECT_TRUE(showsBlast(1, {265, 300, 0, 0}));
    // Two passes are done, pictures 0 and 1; five more reach the seventh, which removes the blast.
    for (int frame = 0; frame < 5; ++frame)
        MainGame::frameSteps();
    EXPECT_TRUE(shared.expired()) << "released with the last blast";
}

TEST_F(ExplodeTest, RIsIgnoredWhileTheDestroyedTankIsStillPresent) {
    placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
    placeEnemy(0, 0, 1);
    placeBullet(MainGame::Enemy_bulletList, *MainGame::enemyTankList.front(), 252, 310,
                Direction::Right);
    MainGame::enemyTankList.clear();
    MainGame::frameSteps();
    ASSERT_FALSE(MainGame::my_tank->live);

    tapKey(SDLK_r);
    // Keys are handled before the discard in the same frame, so this R still finds the old tank.
    MainGame::frameSteps();
    EXPECT_EQ(MainGame::my_tank, nullptr) << "R came before the discard: ignored";
    tapKey(SDLK_r);
    MainGame::frameSteps();
    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_TRUE(MainGame::my_tank->live);
    EXPECT_EQ(MainGame::my_tank->rect->left, 260);
}

TEST_F(ExplodeTest, TwoShellsOnOneTankMakeTwoFullBlasts) {
    placeEnemy(400, 100, 1);
    EnemyTank& target = *MainGame::enemyTankList.front();
    placePlayer(PLAYER_START_LEFT, PLAYER_START_TOP);
    // The bullets lie 5 and 15 pixels in from the target's left edge, so both hit in one pass, the
    // second on a tank already destroyed.
    for (int i = 0; i < 2; ++i)
        placeBullet(MainGame::bulletList, *MainGame::my_tank, target.rect->left + 5 + 10 * i,
                    target.rect->top + 5, Direction::Up);
    MainGame::blitBullet();
    ASSERT_EQ(MainGame::ExplodeList.size(), 2u);
    // Each blast counts its own passes: five leave both at step 5 and live, and a sixth would end
    // them.
    for (int pass = 0; pass < 5; ++pass)
        MainGame::displayExplodes();
    for (const auto& blast : MainGame::ExplodeList) {
        EXPECT_TRUE(blast->live);
        EXPECT_EQ(blast->step, 5);
    }
}

} // namespace
