/*
 * Checks the player's tank by itself: how it is made, how a step ends near the window's edges, how
 * a step is taken back and which picture is drawn. Some tests call move, stay or diaplayTank
 * directly to see one action alone, while others run whole frames, where the stop and live flags
 * decide whether the tank drives or is discarded. Its box takes its size from the up picture and
 * keeps it when the tank turns, so the edge limits do not depend on the direction faced.
 */
#include "BattleSetup.h"
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/MyTank.h"

namespace {

using battle::placePlayer;

class PlayerTankTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
    }
};

TEST_F(PlayerTankTest, NewTankStandsAtItsPlaceFacingUpSizedByTheUpPicture) {
    MainGame::createPlayerTank();
    const MyTank& tank = *MainGame::my_tank;
    const auto up = fixture("img/p1tankU.gif");
    EXPECT_EQ(tank.rect->left, 260);
    EXPECT_EQ(tank.rect->top, 300);
    EXPECT_EQ(tank.rect->width, up.width);
    EXPECT_EQ(tank.rect->height, up.height);
    EXPECT_EQ(tank.direction, Direction::Up);
    EXPECT_TRUE(tank.stop);
    EXPECT_TRUE(tank.live);
    EXPECT_EQ(tank.speed, 5);
}

// One step and where it must end; an end equal to the start means that the step is refused.
struct MoveCase {
    const char* what;
    int left, top;
    Direction direction;
    int endLeft, endTop;
};

// The up picture is 44 x 36, so the right and bottom limits are 656 and 464.
TEST_F(PlayerTankTest, TestBeforeTheStepLetsATankPassAnEdgeBySpeedLessOne) {
    // The limits are 700 - 44 = 656 and 500 - 36 = 464. A step is refused only when the old
    // position has already reached the limit: from 655 the tank still goes to 660, four pixels too
    // far, while from 656 it stays.
    const MoveCase cases[] = {
        {"left from 3", 3, 200, Direction::Left, -2, 200},
        {"left from -2 stays", -2, 200, Direction::Left, -2, 200},
        {"left from 0 stays", 0, 200, Direction::Left, 0, 200},
        {"up from 1", 100, 1, Direction::Up, 100, -4},
        {"up from -4 stays", 100, -4, Direction::Up, 100, -4},
        {"right from 655", 655, 200, Direction::Right, 660, 200},
        {"right from 656 stays", 656, 200, Direction::Right, 656, 200},
        {"down from 463", 100, 463, Direction::Down, 100, 468},
        {"down from 464 stays", 100, 464, Direction::Down, 100, 464},
        {"right in the open", 100, 200, Direction::Right, 105, 200},
    };
    for (const auto& test : cases) {
        MyTank& tank = placePlayer(test.left, test.top, test.direction);
        tank.move();
        EXPECT_EQ(tank.rect->left, test.endLeft) << test.what;
        EXPECT_EQ(tank.rect->top, test.endTop) << test.what;
        tank.move();
        // The second move is checked for the refused cases alone, to show that a blocked tank
        // stays blocked; the others may have room to go on.
        if (test.endLeft == test.left && test.endTop == test.top) {
            EXPECT_EQ(tank.rect->left, test.left) << test.what << ", second move";
            EXPECT_EQ(tank.rect->top, test.top) << test.what << ", second move";
        }
    }
}

TEST_F(PlayerTankTest, StayUndoesTheLatestMoveOnly) {
    MyTank& tank = placePlayer(100, 200, Direction::Right);
    tank.move();
    tank.move();
    // Each move records the place it starts from, and stay goes back to that record without
    // changing it. After 100, 105 and 110 the record holds 105, so a second stay cannot reach 100.
    tank.stay();
    EXPECT_EQ(tank.rect->left, 105);
    tank.stay();
    EXPECT_EQ(tank.rect->left, 105) << "a second stay returns to the same place";
    EXPECT_EQ(tank.rect->top, 200);
}

TEST_F(PlayerTankTest, TurningChangesThePictureDrawnButNotTheBox) {
    MyTank& tank = placePlayer(100, 200, Direction::Up);
    const auto left = fixture("img/p1tankL.gif");
    // The direction changes after the box was made, so the box still has the up picture's size
    // while the left picture is drawn.
    tank.direction = Direction::Left;
    tank.diaplayTank();
    EXPECT_EQ(tank.rect->width, fixture("img/p1tankU.gif").width);
    EXPECT_EQ(tank.rect->height, fixture("img/p1tankU.gif").height);
    // The left picture is taller than the box: it is drawn whole all the same.
    const SDL_Color inside = pixelAt(100 + left.width - 1, 200 + left.height - 1);
    EXPECT_TRUE(sameColour(inside, left.colour)) << describe(inside);
    // The picture's corner pixel is transparent, so the black window has to show through.
    const SDL_Color corner = pixelAt(100, 200);
    EXPECT_TRUE(sameColour(corner, {0, 0, 0})) << "transparent pixel drawn: " << describe(corner);
    // The first column to the right of the picture, which must stay untouched.
    const SDL_Color beyond = pixelAt(100 + left.width, 200);
    EXPECT_TRUE(sameColour(beyond, {0, 0, 0})) << describe(beyond);
}

TEST_F(PlayerTankTest, FrameDrawsALiveTankAndDiscardsADeadOne) {
    MainGame::createPlayerTank();
    MainGame::frameSteps();
    const auto up = fixture("img/p1tankU.gif");
    EXPECT_TRUE(sameColour(pixelAt(261, 301), up.colour)) << describe(pixelAt(261, 301));

    MainGame::my_tank->live = false;
    // The pixel must be black again afterwards, so this frame both wipes the old drawing and
    // leaves out the destroyed tank.
    MainGame::frameSteps();
    EXPECT_EQ(MainGame::my_tank, nullptr);
    EXPECT_TRUE(sameColour(pixelAt(261, 301), {0, 0, 0})) << describe(pixelAt(261, 301));
}

TEST_F(PlayerTankTest, DrivingTankMovesFivePixelsAFrameAndStandingOneDoesNot) {
    MainGame::createPlayerTank();
    MainGame::frameSteps();
    EXPECT_EQ(MainGame::my_tank->rect->top, 300);
    MainGame::my_tank->stop = false;
    // Two frames at speed 5 take the tank from 300 to 290; the frame before, with stop still set,
    // left it in place.
    MainGame::frameSteps();
    MainGame::frameSteps();
    EXPECT_EQ(MainGame::my_tank->rect->top, 290);
}

} // namespace
