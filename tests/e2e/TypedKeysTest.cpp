// SDL turns what is typed into key codes, and SDL 2 and SDL 3 each do it their
// own way. Here the game runs in this process on a private Xvfb and the keys go
// through the X server (XTEST), as a player's do: Shift and Caps Lock must
// leave R the key that brings a new tank, on classic SDL2 and sdl2-compat alike.
#include "ChildProcess.h"
#include "GameFixture.h"
#include "TimeScale.h"
#include "VirtualDisplay.h"
#include "XClient.h"

#include "game/MainGame.h"
#include "items/MyTank.h"
#include "platform/Screen.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct Typed {
    const char* what;
    std::vector<std::string> keys; // xdotool's words
    bool bringsTank;
};

const Typed TYPED[] = {
    {"R", {"key", "r"}, true},
    {"Shift+R", {"key", "shift+r"}, true},
    {"R under Caps Lock", {"key", "Caps_Lock", "r", "Caps_Lock"}, true},
    {"Shift+R under Caps Lock", {"key", "Caps_Lock", "shift+r", "Caps_Lock"}, true},
    {"T, beside R", {"key", "t"}, false},
};

constexpr int WAIT_FRAMES = 50; // a second of frames: the keys cross the X server

class TypedKeysTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        display = std::make_unique<VirtualDisplay>(Desktop::X11);
        setenv("DISPLAY", display->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        MainGame::startUp();
        x = std::make_unique<XClient>(display->name());
        std::optional<WindowId> window;
        for (int frame = 0; frame < WAIT_FRAMES && !window; ++frame) {
            MainGame::frameSteps();
            window = x->findWindowOf(getpid());
        }
        ASSERT_TRUE(window) << "the game's window did not show";
        ASSERT_TRUE(x->focus(*window));
    }

    void TearDown() override {
        clearBattle();
        x.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        display.reset();
        GameTest::TearDown();
    }

    void type(const std::vector<std::string>& keys) {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), keys.begin(), keys.end());
        std::string err;
        const auto ended = runToEnd(command, {"DISPLAY=" + display->name()}, scaled(5s), &err);
        ASSERT_TRUE(ended && ended->status == 0) << "xdotool failed: " << err;
    }

    // Frames until the player has a tank again, or WAIT_FRAMES have passed.
    static bool tankBack() {
        for (int frame = 0; frame < WAIT_FRAMES && !MainGame::my_tank; ++frame) {
            SDL_Delay(20);
            MainGame::frameSteps();
        }
        return MainGame::my_tank != nullptr;
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<XClient> x;
};

TEST_F(TypedKeysTest, ShiftAndCapsLockLeaveRTheKeyThatBringsANewTank) {
    for (const Typed& typed : TYPED) {
        MainGame::my_tank->live = false;
        MainGame::frameSteps(); // the player display drops the destroyed tank
        ASSERT_FALSE(MainGame::my_tank);
        type(typed.keys);
        EXPECT_EQ(tankBack(), typed.bringsTank) << typed.what;
        if (!MainGame::my_tank)
            MainGame::createPlayerTank();
    }
}

} // namespace
