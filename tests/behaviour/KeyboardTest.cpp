/*
 * Feeds key events into the queue and checks how they steer the player's tank and what the game
 * prints. Nothing happens when pushKey or tapKey queues an event; handleEvents or
 * MainGame::frameSteps then works through the queue, and handleEvents returns the text printed
 * meanwhile. The set-up makes a player's tank that stands facing up, and the tests build on that
 * state. The closing test needs a child process, because closing the window ends the program.
 */
#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/MyTank.h"

#include <cstdio>
#include <unistd.h>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class KeyboardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
        MainGame::createPlayerTank();
    }
};

struct ArrowCase {
    SDL_Keycode key;
    Direction direction;
    const char* line;
};

// The echo is compared in full, newline included, so a change to the game's wording has to be made
// here too.
const ArrowCase ARROWS[] = {
    {SDLK_LEFT, Direction::Left, "按下左键，坦克向左移动\n"},
    {SDLK_RIGHT, Direction::Right, "按下右键，坦克向右移动\n"},
    {SDLK_UP, Direction::Up, "按下上键，坦克向上移动\n"},
    {SDLK_DOWN, Direction::Down, "按下下键，坦克向下移动\n"},
};

TEST_F(KeyboardTest, ArrowsSteerEchoAndStopOnRelease) {
    for (const Uint16 modifiers : {KMOD_NONE, KMOD_LSHIFT, KMOD_CTRL, KMOD_CAPS}) {
        for (const auto& arrow : ARROWS) {
            // The press is handled before the release is queued; handled together, they would
            // leave the tank stopped before the checks could see it drive.
            pushKey(arrow.key, true, modifiers);
            EXPECT_EQ(handleEvents(), arrow.line);
            EXPECT_EQ(MainGame::my_tank->direction, arrow.direction);
            EXPECT_FALSE(MainGame::my_tank->stop);
            pushKey(arrow.key, false, modifiers);
            EXPECT_EQ(handleEvents(), "");
            EXPECT_TRUE(MainGame::my_tank->stop);
        }
    }
}

TEST_F(KeyboardTest, RepeatedPressesOfAHeldKeyAreIgnored) {
    pushKey(SDLK_LEFT, true);
    // The last argument marks the event as a repeat of a key still held down. Three presses
    // therefore give a single line.
    pushKey(SDLK_LEFT, true, KMOD_NONE, true);
    pushKey(SDLK_LEFT, true, KMOD_NONE, true);
    EXPECT_EQ(handleEvents(), "按下左键，坦克向左移动\n");
}

TEST_F(KeyboardTest, ReleasingAnyArrowStopsEvenWithAnotherHeld) {
    pushKey(SDLK_LEFT, true);
    pushKey(SDLK_UP, true);
    handleEvents();
    EXPECT_EQ(MainGame::my_tank->direction, Direction::Up);
    EXPECT_FALSE(MainGame::my_tank->stop);
    pushKey(SDLK_UP, false);
    handleEvents();
    EXPECT_TRUE(MainGame::my_tank->stop);

    // The tank is set driving again first, so that the releases of the other keys would have
    // something to stop.
    pushKey(SDLK_RIGHT, true);
    pushKey(SDLK_a, false);
    pushKey(SDLK_LSHIFT, false);
    handleEvents();
    EXPECT_FALSE(MainGame::my_tank->stop) << "only an arrow's release stops the tank";
}

TEST_F(KeyboardTest, OtherKeysAndModifiersAloneDoNothing) {
    // SDLK_KP_8 has a keycode of its own, different from SDLK_UP, so the keypad does not steer.
    for (const SDL_Keycode key :
         {SDLK_a, SDLK_LSHIFT, SDLK_RCTRL, SDLK_LALT, SDLK_CAPSLOCK, SDLK_RETURN, SDLK_KP_8}) {
        pushKey(key, true);
        pushKey(key, false);
    }
    EXPECT_EQ(handleEvents(), "");
    EXPECT_TRUE(MainGame::my_tank->stop);
    EXPECT_EQ(MainGame::my_tank->direction, Direction::Up);
}

TEST_F(KeyboardTest, RDoesNothingWhileATankExistsAliveOrDestroyed) {
    // The address is kept to tell the same tank from a new one made in its place.
    const MyTank* original = MainGame::my_tank.get();
    tapKey(SDLK_r);
    EXPECT_EQ(handleEvents(), "");
    EXPECT_EQ(MainGame::my_tank.get(), original);

    // No frame runs after this, so the test holds the state between a hit and the discard: the
    // tank is destroyed but my_tank still points to it.
    MainGame::my_tank->live = false;
    tapKey(SDLK_r);
    tapKey(SDLK_LEFT);
    EXPECT_EQ(handleEvents(), "") << "a destroyed tank takes no commands";
    EXPECT_EQ(MainGame::my_tank.get(), original);
    EXPECT_EQ(MainGame::my_tank->direction, Direction::Up);
}

TEST_F(KeyboardTest, RMakesANewStandingTankOnceTheOldOneIsDiscarded) {
    // These values differ from those of a new tank, so nothing carried over from the old one could
    // pass the checks at the end.
    MainGame::my_tank->direction = Direction::Left;
    MainGame::my_tank->stop = false;
    MainGame::my_tank->live = false;
    CaptureStdout();
    MainGame::frameSteps(); // step 6 discards it
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_EQ(MainGame::my_tank, nullptr);

    tapKey(SDLK_LEFT);
    EXPECT_EQ(handleEvents(), "") << "no tank to steer";

    // Just the press is queued, which shows that the tank is made on the press and not on the
    // release, with Shift held as well.
    pushKey(SDLK_r, true, KMOD_LSHIFT);
    EXPECT_EQ(handleEvents(), "") << "the R press itself matches no row";
    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_EQ(MainGame::my_tank->rect->left, 260);
    EXPECT_EQ(MainGame::my_tank->rect->top, 300);
    EXPECT_EQ(MainGame::my_tank->direction, Direction::Up);
    EXPECT_TRUE(MainGame::my_tank->stop);
    EXPECT_TRUE(MainGame::my_tank->live);
}

TEST_F(KeyboardTest, EventsAreHandledInArrivalOrder) {
    pushKey(SDLK_DOWN, true);
    pushKey(SDLK_DOWN, false);
    pushKey(SDLK_RIGHT, true);
    // Both presses are echoed although Down was released within the same batch. Were that release
    // applied after the press of Right, the tank would end up stopped.
    EXPECT_EQ(handleEvents(), "按下下键，坦克向下移动\n按下右键，坦克向右移动\n");
    EXPECT_EQ(MainGame::my_tank->direction, Direction::Right);
    EXPECT_FALSE(MainGame::my_tank->stop);
}

TEST_F(KeyboardTest, CloseSaysFarewellAndExitsZeroWithKeysStillQueued) {
    // A forked child would inherit the locks of SDL's threads but not the threads,
    // and could hang at exit; the child starts afresh instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is anchored at both ends, so the echo of the Left key queued behind the close
    // request would break the match: the program must exit before it reaches that key.
    EXPECT_EXIT(
        {
            removeFolderAtExit();
            // Only stderr is matched, so the farewell is sent there alone.
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            pushQuit();
            pushKey(SDLK_LEFT, true);
            pushKey(SDLK_SPACE, true);
            MainGame::frameSteps();
        },
        testing::ExitedWithCode(0), "^Thank you for your playing\n$");
}

} // namespace
