#include "Battlefield.h"
#include "GameWindowTest.h"
#include "ScratchFolder.h"

#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto MOVE_TIMEOUT = 5s;
constexpr auto RESIZE_TIMEOUT = 5s;
constexpr auto NO_DISPLAY_TIMEOUT = 1s;
constexpr auto POLL_INTERVAL = 20ms;
constexpr auto ECHO_TIME = 300ms;
constexpr auto SETTLE_TIME = 300ms;
constexpr int SEVENTH_WALL_LEFT = VISIBLE_WALLS * WALL_SPACING;
constexpr WindowSize FULL_SCREEN{1024, 768};
constexpr WindowSize LARGER{1000, 740};
constexpr WindowSize NORMAL{WINDOW_WIDTH, WINDOW_HEIGHT};
// The rows above the walls, where only the enemy tanks and their shells move.
constexpr int ENEMY_ROWS_FROM = 40;
constexpr int ENEMY_ROWS_TO = WALL_TOP - 1;

std::optional<int> tankTop(const Screenshot& shot, const Sprite& tank, Place field, int fromTop,
                           int toTop) {
    const auto found = findSprite(shot, tank, {field.left + PLAYER_LEFT, field.top + fromTop},
                                  {field.left + PLAYER_LEFT, field.top + toTop}, 1.0);
    return found.empty() ? std::nullopt : std::optional<int>(found.front().top - field.top);
}

bool enemyRowsDiffer(const Screenshot& a, const Screenshot& b, Place field) {
    for (int y = field.top + ENEMY_ROWS_FROM; y <= field.top + ENEMY_ROWS_TO; ++y)
        for (int x = field.left; x < field.left + WINDOW_WIDTH; ++x)
            if (a.contains(x, y) && b.contains(x, y) && !(a.at(x, y) == b.at(x, y)))
                return true;
    return false;
}

// The window sized as a window manager or a user likes; each test starts the
// game on its own desktop.
class WindowSizeTest : public GameWindowTest {
protected:
    void SetUp() override {}

    void waitForSize(WindowSize wanted) {
        const auto deadline = std::chrono::steady_clock::now() + RESIZE_TIMEOUT;
        auto now = x->size(window);
        while ((!now || now->width != wanted.width || now->height != wanted.height) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(POLL_INTERVAL);
            now = x->size(window);
        }
        ASSERT_TRUE(now && now->width == wanted.width && now->height == wanted.height)
            << "the window is not " << wanted.width << "x" << wanted.height << " within 5 s";
    }

    // Holds `key` until `tank` shows in the player's column at a top that
    // `moved` accepts; returns that top.
    std::optional<int> drive(const char* key, const Sprite& tank, Place field,
                             const std::function<bool(int)>& moved) {
        xdotool({"keydown", key});
        std::optional<int> top;
        captureUntil(
            [&](const Screenshot& shot) {
                top = tankTop(shot, tank, field, 0, WINDOW_HEIGHT);
                return top && moved(*top);
            },
            MOVE_TIMEOUT);
        xdotool({"keyup", key});
        return top && moved(*top) ? top : std::nullopt;
    }

    // At the window's present size the battlefield sits centred, its walls
    // show and the seventh beyond its right edge does not, the enemy tanks
    // move, and Down then Up drive the player's tank.
    void expectLiveBattle() {
        // The window manager may still be placing the window, or putting its
        // size back to the fixed one the game asks for.
        std::this_thread::sleep_for(SETTLE_TIME);
        const auto shot = captureUntil([](const Screenshot&) { return true; }, MOVE_TIMEOUT);
        ASSERT_TRUE(shot);
        const Screenshot& now = *shot;
        SCOPED_TRACE("window " + std::to_string(now.width()) + "x" + std::to_string(now.height()));
        const Place field{(now.width() - WINDOW_WIDTH) / 2, (now.height() - WINDOW_HEIGHT) / 2};
        const Sprite steel = picture("steels.gif");
        // Enemy shells wear walls away as the battle goes on, so half will do.
        const auto wallsShown = [&](const Screenshot& shot) {
            int shown = 0;
            for (int i = 0; i < VISIBLE_WALLS; ++i)
                if (shows(shot, steel, field.left + WALL_SPACING * i, field.top + WALL_TOP))
                    ++shown;
            return shown;
        };
        const auto walled = captureUntil(
            [&](const Screenshot& shot) { return 2 * wallsShown(shot) >= VISIBLE_WALLS; },
            MOVE_TIMEOUT);
        ASSERT_TRUE(walled) << "fewer than half the walls show at top " << field.top + WALL_TOP
                            << ": the battlefield is not centred at (" << field.left << ", "
                            << field.top << ")";
        EXPECT_EQ(
            matchAt(*walled, steel, field.left + SEVENTH_WALL_LEFT, field.top + WALL_TOP).matching,
            0)
            << "the seventh wall shows beyond the battlefield's right edge";
        EXPECT_TRUE(captureUntil(
            [&](const Screenshot& shot) { return enemyRowsDiffer(*walled, shot, field); },
            MOVE_TIMEOUT))
            << "the enemy tanks' rows did not change within 5 s: the picture is frozen";

        const auto start = tankTop(*walled, picture("p1tankU.gif"), field, 0, WINDOW_HEIGHT);
        ASSERT_TRUE(start) << "no player's tank facing up in the column x = " << PLAYER_LEFT;
        const auto down =
            drive("Down", picture("p1tankD.gif"), field, [&](int top) { return top > *start; });
        ASSERT_TRUE(down) << "Down did not drive the tank down from top " << *start;
        const auto up =
            drive("Up", picture("p1tankU.gif"), field, [&](int top) { return top < *down; });
        ASSERT_TRUE(up) << "Up did not drive the tank up from top " << *down;
        echoes += std::string(DOWN_ECHO) + UP_ECHO;
    }

    std::string echoes;
};

// i3's fullscreen toggle, a single key press, sizes the window to the screen.
TEST_F(WindowSizeTest, BattleGoesOnThroughI3sFullscreenToggle) {
    ASSERT_NO_FATAL_FAILURE(startGame(Desktop::X11WithWindowManager, {QUELLBRAND_BINARY}));
    waitForFirstFrame();
    ASSERT_NO_FATAL_FAILURE(expectLiveBattle());
    for (const WindowSize size : {FULL_SCREEN, NORMAL}) {
        xdotool({"key", "super+f"});
        ASSERT_NO_FATAL_FAILURE(waitForSize(size));
        ASSERT_NO_FATAL_FAILURE(expectLiveBattle());
    }
    closeAndExpectOutput(echoes + FAREWELL);
}

// Without a window manager the size a program sets is the size the window gets.
// (i3 keeps a floating window's frame at the size it chose, so there the
// window would be clipped, not resized.)
TEST_F(WindowSizeTest, BattleGoesOnThroughResizesAndBack) {
    ASSERT_NO_FATAL_FAILURE(startGame(Desktop::X11, {QUELLBRAND_BINARY}));
    waitForFirstFrame();
    // X can read back only a window that lies wholly on the screen.
    xdotool({"windowmove", std::to_string(window), "0", "0"});
    for (const WindowSize size : {LARGER, NORMAL}) {
        xdotool({"windowsize", std::to_string(window), std::to_string(size.width),
                 std::to_string(size.height)});
        ASSERT_NO_FATAL_FAILURE(waitForSize(size));
        ASSERT_NO_FATAL_FAILURE(expectLiveBattle());
    }
    closeAndExpectOutput(echoes + FAREWELL);
}

// The game's standard output is a pipe whose reader has already gone, as with
// `quellbrand | head -1` once head has its line.
class ClosedOutputTest : public GameWindowTest {
protected:
    void SetUp() override {
        startGame(Desktop::X11,
                  {"bash", "-c", "exec > >(exec true); wait $!; exec \"$0\"", QUELLBRAND_BINARY});
    }
};

// SIGPIPE ended the game at the first echo, so the first key is checked on
// screen: the tank turns. The later keys are not, since by then an enemy
// shell may have destroyed the tank.
TEST_F(ClosedOutputTest, EchoesIntoAClosedPipeEndNothing) {
    waitForFirstFrame();
    const Sprite turned = picture("p1tankD.gif");
    xdotool({"key", "Down"});
    EXPECT_TRUE(captureUntil(
        [&](const Screenshot& shot) {
            return !findSprite(shot, turned, {PLAYER_LEFT, PLAYER_TOP},
                               {PLAYER_LEFT, WINDOW_HEIGHT}, 1.0)
                        .empty();
        },
        MOVE_TIMEOUT))
        << "Down did not turn the tank";
    ASSERT_TRUE(game->running()) << "the game ended at the first echo: " << game->err();
    xdotool({"key", "space", "Up", "space"});
    std::this_thread::sleep_for(ECHO_TIME);
    ASSERT_TRUE(game->running()) << "the game ended at a later echo: " << game->err();
    closeAndExpectOutput("");
}

// Started over ssh or from a service: no display of any kind to reach.
TEST(NoDisplayTest, EndsWithOneLineBeforeOpeningSound) {
    const ScratchFolder scratch("quellbrand-no-display");
    const std::filesystem::path folder = scratch.path();
    std::filesystem::create_directories(folder / "runtime");
    const std::filesystem::path sound = folder / "sound.raw";
    ChildProcess game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                       QUELLBRAND_BINARY},
                      {"XDG_RUNTIME_DIR=" + (folder / "runtime").string(), "SDL_AUDIODRIVER=disk",
                       "SDL_DISKAUDIOFILE=" + sound.string()},
                      QUELLBRAND_ROOT);
    const auto ended = game.waitForExit(NO_DISPLAY_TIMEOUT);
    const bool soundOpened = std::filesystem::exists(sound);

    ASSERT_TRUE(ended) << "the game still runs 1 s after starting with no display";
    EXPECT_EQ(ended->signal, 0);
    EXPECT_EQ(ended->status, 1);
    const std::string& err = game.err();
    EXPECT_TRUE(err.size() > 1 && err.find('\n') == err.size() - 1)
        << "not one line on standard error:\n"
        << err;
    EXPECT_EQ(game.out(), "");
    EXPECT_FALSE(soundOpened) << "the game opened the sound device";
}

} // namespace
