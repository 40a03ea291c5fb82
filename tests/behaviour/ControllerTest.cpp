#include "GameFixture.h"

#include "game/MainGame.h"
#include "items/MyTank.h"
#include "platform/Controllers.h"
#include "shared/FreeWith.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr Sint16 PUSHED = Controllers::PUSHED;
constexpr Sint16 CENTRED = Controllers::CENTRED;
constexpr Sint16 FULL = 32767;

constexpr const char* LEFT_LINE = "按下左键，坦克向左移动\n";
constexpr const char* RIGHT_LINE = "按下右键，坦克向右移动\n";
constexpr const char* UP_LINE = "按下上键，坦克向上移动\n";
constexpr const char* DOWN_LINE = "按下下键，坦克向下移动\n";

// A pad made by SDL's virtual joystick driver: to SDL and the game a real game
// controller, whose buttons and axes are SDL's own controller buttons and axes.
// What is set on it reaches the game as events at the next pump, as a real pad's
// state does.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "Quellbrand test pad";
        const int device = SDL_JoystickAttachVirtualEx(&pad);
        EXPECT_GE(device, 0) << SDL_GetError();
        joystick.reset(SDL_JoystickOpen(device));
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(device)) << "no controller mapping for the pad";
        id = SDL_JoystickInstanceID(joystick.get());
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    void unplug() {
        for (int device = 0; joystick && device < SDL_NumJoysticks(); ++device)
            if (SDL_JoystickGetDeviceInstanceID(device) == id) {
                EXPECT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
            }
        joystick.reset();
    }
    void hold(SDL_GameControllerButton button, bool down = true) {
        EXPECT_EQ(SDL_JoystickSetVirtualButton(joystick.get(), button, down ? SDL_PRESSED : 0), 0)
            << SDL_GetError();
    }
    void let(SDL_GameControllerButton button) { hold(button, false); }
    void axis(SDL_GameControllerAxis axis, Sint16 value) {
        EXPECT_EQ(SDL_JoystickSetVirtualAxis(joystick.get(), axis, value), 0) << SDL_GetError();
    }
    void stick(Sint16 x, Sint16 y) {
        axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        axis(SDL_CONTROLLER_AXIS_LEFTY, y);
    }

private:
    std::unique_ptr<SDL_Joystick, FreeWith<SDL_JoystickClose>> joystick;
    SDL_JoystickID id = -1;
};

class ControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openEmptyWindow();
        MainGame::createPlayerTank();
        // SDL drops a pad's input while none of the program's windows has the
        // focus, and a window on the dummy driver never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The test's own hold on the subsystem, to attach pads before the game
        // opens its controllers.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        GameTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // The game's own start of its controllers, and the added events it brings.
    static void startPads() {
        MainGame::controllers.start();
        EXPECT_EQ(handleEvents(), "");
    }
    static bool moving() { return !MainGame::my_tank->stop; }
    static Direction heading() { return MainGame::my_tank->direction; }
};

struct DpadCase {
    SDL_GameControllerButton button;
    Direction direction;
    const char* line;
};

const DpadCase DPAD[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Direction::Left, LEFT_LINE},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Direction::Right, RIGHT_LINE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Direction::Up, UP_LINE},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Direction::Down, DOWN_LINE},
};

TEST_F(ControllerTest, DpadSteersLikeTheArrowsAndReleaseStops) {
    VirtualPad pad;
    startPads();
    for (const auto& arrow : DPAD) {
        pad.hold(arrow.button);
        EXPECT_EQ(handleEvents(), arrow.line);
        EXPECT_EQ(heading(), arrow.direction);
        EXPECT_TRUE(moving());
        EXPECT_EQ(handleEvents(), "") << "a held button is one press";
        pad.let(arrow.button);
        EXPECT_EQ(handleEvents(), "");
        EXPECT_FALSE(moving());
    }
}

TEST_F(ControllerTest, PadsPluggedInBeforeStartOrMidGameAreOpenedOnce) {
    VirtualPad before;
    MainGame::controllers.start();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    before.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(handleEvents(), LEFT_LINE) << "opened at start, before its added event";

    MainGame::controllers.start();
    EXPECT_EQ(handleEvents(), "");
    EXPECT_EQ(MainGame::controllers.count(), 1u);

    VirtualPad midGame;
    EXPECT_EQ(handleEvents(), "");
    EXPECT_EQ(MainGame::controllers.count(), 2u);
    midGame.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(handleEvents(), DOWN_LINE);
    EXPECT_EQ(heading(), Direction::Down);
}

// The stick's path from the middle, one position a frame, and what each brings.
struct StickStep {
    Sint16 x, y;
    const char* line;
    bool moving;
    Direction heading;
};

TEST_F(ControllerTest, StickSteersPastTheDeadZoneWithHysteresis) {
    const StickStep path[] = {
        {PUSHED - 1, 0, "", false, Direction::Up},        // just short of a push
        {0, PUSHED - 1, "", false, Direction::Up},        //
        {-PUSHED, 0, LEFT_LINE, true, Direction::Left},   // pushed
        {-FULL, 0, "", true, Direction::Left},            // further is the same push
        {-CENTRED, 0, "", true, Direction::Left},         // coming back, still held
        {-(CENTRED - 1), 0, "", false, Direction::Left},  // inside: let go
        {-(PUSHED - 1), 0, "", false, Direction::Left},   // not yet pushed again
        {0, -PUSHED, UP_LINE, true, Direction::Up},       //
        {20000, 0, RIGHT_LINE, true, Direction::Right},   // straight over: a new way
        {20000, 20000, "", true, Direction::Right},       // the diagonal keeps the way
        {20000, 29999, "", true, Direction::Right},       // up to 1.5 times the one followed
        {20000, 30001, DOWN_LINE, true, Direction::Down}, // then turns
        {29999, 20000, "", true, Direction::Down},        // and keeps the new one the same
        {30001, 20000, RIGHT_LINE, true, Direction::Right},
        {30001, 0, "", true, Direction::Right},
        {CENTRED - 1, 0, "", false, Direction::Right}, // inside on both axes: let go
        {CENTRED - 1, CENTRED - 1, "", false, Direction::Right},
        {0, 0, "", false, Direction::Right},
    };
    VirtualPad pad;
    startPads();
    for (const auto& step : path) {
        pad.stick(step.x, step.y);
        EXPECT_EQ(handleEvents(), step.line) << step.x << ", " << step.y;
        EXPECT_EQ(moving(), step.moving) << step.x << ", " << step.y;
        EXPECT_EQ(heading(), step.heading) << step.x << ", " << step.y;
    }
}

// A stick pushed once, then left resting where it wavers across a threshold.
struct RestingStick {
    const char* where;
    Sint16 pushX, pushY;
    Sint16 restX[2], restY[2];
    const char* lines;
    bool moving;
};

TEST_F(ControllerTest, AStickWaveringAtAnEdgeSaysNothingMore) {
    const RestingStick cases[] = {
        {"at the push", PUSHED, 0, {PUSHED - 500, PUSHED}, {0, 0}, RIGHT_LINE, true},
        {"at the dead zone", FULL, 0, {CENTRED - 500, CENTRED + 500}, {0, 0}, RIGHT_LINE, false},
        {"near a diagonal, going right",
         FULL,
         0,
         {21000, 19000},
         {-19000, -21000},
         RIGHT_LINE,
         true},
        {"near a diagonal, going up", 0, -FULL, {21000, 19000}, {-19000, -21000}, UP_LINE, true},
    };
    for (const auto& test : cases) {
        VirtualPad pad;
        startPads();
        pad.stick(test.pushX, test.pushY);
        std::string lines = handleEvents();
        for (int frame = 0; frame < 20; ++frame) {
            pad.stick(test.restX[frame % 2], test.restY[frame % 2]);
            lines += handleEvents();
        }
        EXPECT_EQ(lines, test.lines) << test.where;
        EXPECT_EQ(moving(), test.moving) << test.where;
        pad.stick(0, 0);
        handleEvents();
    }
}

TEST_F(ControllerTest, SouthButtonFiresWithTheBulletLimitLines) {
    VirtualPad pad;
    startPads();
    std::string lines;
    for (int press = 0; press < 4; ++press) {
        pad.hold(SDL_CONTROLLER_BUTTON_A);
        lines += handleEvents();
        pad.let(SDL_CONTROLLER_BUTTON_A);
        lines += handleEvents();
    }
    EXPECT_EQ(lines, "发射子弹\n当前子弹的数量：1\n"
                     "发射子弹\n当前子弹的数量：2\n"
                     "发射子弹\n当前子弹的数量：3\n"
                     "发射子弹\n子弹数量不足\n当前子弹的数量：3\n");
    EXPECT_EQ(MainGame::bulletList.size(), 3u);
}

TEST_F(ControllerTest, StartMakesANewTankOnceTheOldOneIsDiscarded) {
    VirtualPad pad;
    startPads();
    const MyTank* original = MainGame::my_tank.get();
    pad.hold(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(handleEvents(), "");
    EXPECT_EQ(MainGame::my_tank.get(), original) << "a tank is still there";
    pad.let(SDL_CONTROLLER_BUTTON_START);
    handleEvents();

    MainGame::my_tank->live = false;
    testing::internal::CaptureStdout();
    MainGame::frameSteps(); // step 6 discards it
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(MainGame::my_tank, nullptr);
    pad.hold(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(handleEvents(), "");
    ASSERT_NE(MainGame::my_tank, nullptr);
    EXPECT_FALSE(moving());
}

TEST_F(ControllerTest, OtherButtonsAndAxesDoNothing) {
    VirtualPad pad;
    startPads();
    for (const auto button :
         {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
          SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK,
          SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER})
        pad.hold(button);
    for (const auto axis : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                            SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        pad.axis(axis, FULL);
    EXPECT_EQ(handleEvents(), "");
    EXPECT_FALSE(moving());
    EXPECT_TRUE(MainGame::bulletList.empty());
}

// What a player expects of a pad pulled out: whatever it held is let go, as if
// every button were released; a pad that steered nothing changes nothing. SDL
// itself sends those releases before the removal, but does not promise to: the
// game lets go either way.
struct Unplugging {
    const char* what;
    void (*steer)(VirtualPad& pad);
    bool movingAfter;
};

TEST_F(ControllerTest, UnpluggingStopsWhatThePadSteeredAndTheGameGoesOn) {
    const Unplugging cases[] = {
        {"the stick pushed", [](VirtualPad& pad) { pad.stick(-FULL, 0); }, false},
        {"the d-pad held", [](VirtualPad& pad) { pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT); },
         false},
        {"the keyboard steering", [](VirtualPad&) { pushKey(SDLK_LEFT, true); }, true},
    };
    for (const bool releasesDropped : {false, true})
        for (const auto& test : cases) {
            const std::string what = test.what + std::string(releasesDropped ? ", alone" : "");
            VirtualPad pad;
            startPads();
            test.steer(pad);
            EXPECT_EQ(handleEvents(), LEFT_LINE) << what;
            ASSERT_TRUE(moving()) << what;
            pad.unplug();
            if (releasesDropped) {
                SDL_PumpEvents();
                SDL_FlushEvent(SDL_CONTROLLERAXISMOTION);
                SDL_FlushEvent(SDL_CONTROLLERBUTTONUP);
            }
            EXPECT_EQ(handleEvents(), "") << what;
            EXPECT_EQ(moving(), test.movingAfter) << what;
            EXPECT_EQ(MainGame::controllers.count(), 0u) << what;

            testing::internal::CaptureStdout();
            MainGame::frameSteps();
            MainGame::frameSteps();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << what;
            tapKey(SDLK_UP);
            EXPECT_EQ(handleEvents(), UP_LINE) << "the keyboard still steers: " << what;
        }
}

TEST_F(ControllerTest, TwoPadsSteerAndFireTheOneTank) {
    VirtualPad first;
    VirtualPad second;
    startPads();
    ASSERT_EQ(MainGame::controllers.count(), 2u);
    first.stick(-FULL, 0);
    EXPECT_EQ(handleEvents(), LEFT_LINE);
    second.hold(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(handleEvents(), UP_LINE);
    EXPECT_EQ(heading(), Direction::Up);
    second.let(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(handleEvents(), "");
    EXPECT_FALSE(moving()) << "letting go of any arrow stops, as on the keyboard";

    second.hold(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(handleEvents(), "发射子弹\n当前子弹的数量：1\n");
    second.unplug();
    EXPECT_EQ(handleEvents(), "");
    first.stick(0, FULL);
    EXPECT_EQ(handleEvents(), DOWN_LINE) << "the other pad plays on";
}

// One frame's queue holds keys and pad events as they came: each is heard in
// its place, so the last word on the tank is the last one given.
TEST_F(ControllerTest, KeysAndPadEventsInOneFrameAreHandledInArrivalOrder) {
    VirtualPad pad;
    startPads();
    const auto padNow = [&pad](SDL_GameControllerButton button, bool down) {
        pad.hold(button, down);
        SDL_JoystickUpdate(); // its events join the queue here, between the keys
    };

    pushKey(SDLK_LEFT, true);
    padNow(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pushKey(SDLK_UP, true);
    EXPECT_EQ(handleEvents(), std::string(LEFT_LINE) + RIGHT_LINE + UP_LINE);
    EXPECT_EQ(heading(), Direction::Up);

    padNow(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pushKey(SDLK_DOWN, true);
    EXPECT_EQ(handleEvents(), DOWN_LINE);
    EXPECT_TRUE(moving()) << "the key after the pad's release steers on";

    padNow(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pushKey(SDLK_DOWN, false);
    EXPECT_EQ(handleEvents(), LEFT_LINE);
    EXPECT_FALSE(moving()) << "the key's release after the pad's press stops";
}

// Looking for pads waits until the first frame is on the screen, so a launch
// never waits for the input devices. SDL's dummy driver writes each frame it is
// shown to a file, which tells when that was.
class PadStartTest : public GameTest {
protected:
    void SetUp() override {
        // SDL's own setenv, as Windows has none; "0" is SDL's unset for a flag.
        SDL_setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        GameTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    void TearDown() override {
        SDL_DelEventWatch(noteFirstPad, this);
        GameTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
        SDL_setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "0", 1);
    }

    static int noteFirstPad(void* test, SDL_Event* event) {
        auto& self = *static_cast<PadStartTest*>(test);
        if (event->type == SDL_CONTROLLERDEVICEADDED && !self.padSeen) {
            self.padSeen = true;
            self.framesShownBefore = framesShown();
        }
        return 1;
    }
    static int framesShown() {
        int frames = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            frames += entry.path().extension() == ".bmp";
        return frames;
    }

    bool padSeen = false;
    int framesShownBefore = 0;
};

TEST_F(PadStartTest, PadsAreOpenedOnlyAfterTheFirstFrameIsShown) {
    MainGame::startUp();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "pads looked for at start-up";
    EXPECT_EQ(framesShown(), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    VirtualPad pad; // plugged in before the game looks
    SDL_AddEventWatch(noteFirstPad, this);

    MainGame::firstFrameSteps();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_TRUE(padSeen) << "the pad plugged in at start was not opened";
    EXPECT_EQ(framesShownBefore, 1) << "the pad was opened before the first frame was shown";
    EXPECT_EQ(MainGame::controllers.count(), 1u);
}

} // namespace
