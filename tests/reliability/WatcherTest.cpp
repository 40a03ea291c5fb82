/*
 * Feeds the output checks and the battle watch both behaviour they must accept and breaches they
 * must report. The output checks get literal text. The watch tests change MainGame's shared lists
 * by hand and call afterFrame() after each step, since the watch judges a state against those it
 * saw before. A breach is recognised by its exact message, and "" means that nothing was found.
 */
#include "BattleWatch.h"
#include "GameFixture.h"
#include "GameOutput.h"

#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"

// The battle's checks are only as good as these: each must accept what the game
// does and catch what it must never do.
namespace {

TEST(OutputCheckTest, Utf8IsCheckedStrictly) {
    for (const char* good :
         {"", "Thank you for your playing\n", "当前子弹的数量：3\n", "\xF0\x9F\x92\xA5"})
        EXPECT_TRUE(isUtf8(good)) << good;
    for (const char* bad :
         {"\x80", "\xC0\x80", "\xED\xA0\x80", "\xE5\x8F", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(isUtf8(bad)) << bad;
}

TEST(OutputCheckTest, FireLinesMustComeInTheirOrder) {
    for (const char* good :
         {"发射子弹\n当前子弹的数量：1\n按下左键，坦克向左移动\n",
          "发射子弹\n子弹数量不足\n当前子弹的数量：3\n发射子弹\n当前子弹的数量：3\n"})
        EXPECT_EQ(fireOrderProblem(good), "") << good;
    // The last text stops right after the fire line, so a command without its outcome counts as a
    // break too.
    for (const char* bad : {"子弹数量不足\n", "当前子弹的数量：1\n",
                            "发射子弹\n按下左键，坦克向左移动\n", "发射子弹\n当前子弹的数量：0\n",
                            "发射子弹\n子弹数量不足\n当前子弹的数量：2\n", "发射子弹\n"})
        EXPECT_NE(fireOrderProblem(bad), "") << bad;
    EXPECT_FALSE(isGameLine("当前子弹的数量：4"));
    EXPECT_FALSE(isGameLine("发射子弹 "));
}

class BattleWatchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
        MainGame::enemyTankList.push_back(std::make_unique<EnemyTank>(100, 100, 1));
        enemy = MainGame::enemyTankList.back().get();
        // The watch first sees the enemy alive and without an explosion. A failure here keeps the
        // test body from running.
        ASSERT_EQ(watch.afterFrame(), "");
    }

    // An explosion made for the enemy tank, as the player's bullet pass makes one.
    Explode& destroyEnemy() {
        // The dead tank stays in its list, so the watch can match the explosion's rectangle to it.
        enemy->live = false;
        MainGame::ExplodeList.push_back(std::make_unique<Explode>(*enemy));
        return *MainGame::ExplodeList.back();
    }

    BattleWatch watch;
    // Owned by MainGame::enemyTankList, so it dangles once that list is cleared.
    EnemyTank* enemy = nullptr;
};

TEST_F(BattleWatchTest, AnExplosionRunsSevenPassesAtItsTanksOwnRectangle) {
    destroyEnemy();
    EXPECT_EQ(watch.afterFrame(), "");
    // From here the explosion outlasts its tank, which the watch must still accept.
    MainGame::enemyTankList.clear();
    for (int pass = 1; pass <= 7; ++pass) {
        MainGame::displayExplodes();
        EXPECT_EQ(watch.afterFrame(), "") << pass;
    }
    EXPECT_TRUE(MainGame::ExplodeList.empty());
    EXPECT_EQ(watch.explosions.madeForEnemies, 1);
}

TEST_F(BattleWatchTest, AnExplosionKeptPastItsSeventhPassIsCaught) {
    Explode& explosion = destroyEnemy();
    // The watch must meet the explosion before its first pass, so that the six in the loop and the
    // direct call below add up to seven.
    watch.afterFrame();
    for (int pass = 1; pass <= 6; ++pass) {
        MainGame::displayExplodes();
        watch.afterFrame();
    }
    explosion.displayExplode(); // a seventh pass that forgets to remove it
    EXPECT_EQ(watch.afterFrame(), "an explosion outlived its seventh pass");
}

TEST_F(BattleWatchTest, AnExplosionAtACopyOfItsTanksRectangleIsCaught) {
    Explode& explosion = destroyEnemy();
    // The copy has equal coordinates, so only its address tells it from the tank's own rectangle.
    explosion.rect = std::make_shared<Rect>(*enemy->rect);
    EXPECT_EQ(watch.afterFrame(), "an explosion is not at a destroyed tank's own rectangle");
}

TEST_F(BattleWatchTest, ADeadItemThatLivesAgainIsCaught) {
    MainGame::my_tank = std::make_unique<MyTank>(PLAYER_START_LEFT, PLAYER_START_TOP);
    MainGame::bulletList.push_back(MainGame::my_tank->shot());
    Bullet& bullet = *MainGame::bulletList.back();
    EXPECT_EQ(watch.afterFrame(), "");
    bullet.live = false;
    // This call is what records the death. Without it the watch would see the bullet alive both
    // times and find nothing.
    EXPECT_EQ(watch.afterFrame(), "");
    bullet.live = true;
    EXPECT_EQ(watch.afterFrame(), "an item of bulletList came back to life");
}

TEST_F(BattleWatchTest, AFourthBulletIsCaught) {
    MainGame::my_tank = std::make_unique<MyTank>(PLAYER_START_LEFT, PLAYER_START_TOP);
    // Four shots go straight into the list, one more than the highest count a fire line may
    // report.
    for (int i = 0; i < 4; ++i)
        MainGame::bulletList.push_back(MainGame::my_tank->shot());
    EXPECT_EQ(watch.afterFrame(), "the player has 4 bullets");
}

} // namespace
