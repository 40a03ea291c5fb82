#include "Battlefield.h"
#include "GameWindowTest.h"
#include "ScratchFolder.h"
#include "TimeScale.h"

#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto MOVE_TIMEOUT = scaled(5s);
constexpr auto RESIZE_TIMEOUT = scaled(5s);
constexpr auto NO_DISPLAY_TIMEOUT = scaled(1s);
constexpr auto POLL_INTERVAL = 20ms;
constexpr auto ECHO_TIME = 300ms;
constexpr auto SETTLE_TIME = 300ms;
constexpr int DRIVE_TRIES = 3;
constexpr auto WANDER_PAUSE = 1s;
// Enemy shells wear the walls away: in 300 seeded battles at least one still
// stood after 20 s, and in some none after 25 s.
constexpr auto WALLS_STAND_FOR = 15s;
// The rows above the walls, where only the enemy tanks and their shells move.
constexpr int ENEMY_ROWS_FROM = 40;
constexpr int ENEMY_ROWS_TO = WALL_TOP - 1;

// How the battlefield shows in a window of some size: in blocks of `scale`
// pixels from `field`, its top-left corner in the window.
struct Shown {
    WindowSize window;
    int scale;
    Place field;
};

constexpr Shown FULL_SCREEN{{1024, 768}, 1, {162, 134}};
constexpr Shown LARGER{{1000, 740}, 1, {150, 120}};
constexpr Shown NORMAL{{WINDOW_WIDTH, WINDOW_HEIGHT}, 1, {0, 0}};
constexpr ScreenShape TWICE_SCREEN{1600, 1200};
constexpr Shown TWICE_FULL_SCREEN{{1600, 1200}, 2, {100, 100}};
// Room for windows up to three times the battlefield.
constexpr ScreenShape LARGE_SCREEN{2200, 1600};

std::optional<int> tankTop(const Screenshot& field, const Sprite& tank, int fromTop, int toTop) {
    const auto found = findSprite(field, tank, {PLAYER_LEFT, fromTop}, {PLAYER_LEFT, toTop}, 1.0);
    return found.empty() ? std::nullopt : std::optional<int>(found.front().top);
}

bool enemyRowsDiffer(const Screenshot& a, const Screenshot& b) {
    for (int y = ENEMY_ROWS_FROM; y <= ENEMY_ROWS_TO; ++y)
        for (int x = 0; x < WINDOW_WIDTH; ++x)
            if (!(a.at(x, y) == b.at(x, y)))
                return true;
    return false;
}

std::string where(const std::optional<std::pair<int, int>>& place) {
    return place ? "(" + std::to_string(place->first) + ", " + std::to_string(place->second) + ")"
                 : "nowhere";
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
            << "the window is not " << wanted.width << "x" << wanted.height << " within "
            << inSeconds(RESIZE_TIMEOUT);
    }

    // Without a window manager the size a program sets is the size the window
    // gets. (i3 keeps a floating window's frame at the size it chose, so there
    // the window would be clipped, not resized.)
    void resizeThrough(std::initializer_list<Shown> sizes, const ScreenShape& screen = {}) {
        ASSERT_NO_FATAL_FAILURE(startGame(Desktop::X11, {QUELLBRAND_BINARY}, screen));
        waitForFirstFrame();
        battleStart = std::chrono::steady_clock::now();
        // X can read back only a window that lies wholly on the screen.
        xdotool({"windowmove", std::to_string(window), "0", "0"});
        for (const Shown& size : sizes) {
            xdotool({"windowsize", std::to_string(window), std::to_string(size.window.width),
                     std::to_string(size.window.height)});
            ASSERT_NO_FATAL_FAILURE(waitForSize(size.window));
            ASSERT_NO_FATAL_FAILURE(expectLiveBattle(size));
        }
        closeAndExpectOutput(echoes + FAREWELL);
    }

    // i3's fullscreen toggle, a single key press, sizes the window to the screen.
    void toggleFullscreen(const Shown& fullScreen, const ScreenShape& screen = {}) {
        ASSERT_NO_FATAL_FAILURE(
            startGame(Desktop::X11WithWindowManager, {QUELLBRAND_BINARY}, screen));
        waitForFirstFrame();
        battleStart = std::chrono::steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(expectLiveBattle(NORMAL));
        for (const Shown& size : {fullScreen, NORMAL}) {
            xdotool({"key", "super+f"});
            ASSERT_NO_FATAL_FAILURE(waitForSize(size.window));
            ASSERT_NO_FATAL_FAILURE(expectLiveBattle(size));
        }
        closeAndExpectOutput(echoes + FAREWELL);
    }

    // The battlefield as drawn, one pixel of each block.
    Screenshot fieldOf(const Screenshot& shot) const {
        return shot.blocks(shown.field.left, shown.field.top, shown.scale, WINDOW_WIDTH,
                           WINDOW_HEIGHT);
    }

    // Holds `key` until `tank` shows in the player's column at a top that
    // `moved` accepts; returns that top.
    std::optional<int> drive(const char* key, const Sprite& tank,
                             const std::function<bool(int)>& moved) {
        xdotool({"keydown", key});
        std::optional<int> top;
        captureUntil(
            [&](const Screenshot& shot) {
                top = tankTop(fieldOf(shot), tank, 0, WINDOW_HEIGHT);
                return top && moved(*top);
            },
            MOVE_TIMEOUT);
        xdotool({"keyup", key});
        return top && moved(*top) ? top : std::nullopt;
    }

    // At the window's present size the battlefield shows where and as large as
    // `expected` says, in even blocks, with nothing drawn beyond it; its walls
    // show while the battle is young, the enemy tanks move, and Down then Up
    // drive the player's tank, drawn in blocks too.
    void expectLiveBattle(const Shown& expected) {
        shown = expected;
        SCOPED_TRACE("window " + std::to_string(expected.window.width) + "x" +
                     std::to_string(expected.window.height));
        const int scale = expected.scale;
        const Place field = expected.field;
        const auto uneven = [&](const Screenshot& shot) {
            return shot.unevenBlock(field.left, field.top, scale, WINDOW_WIDTH, WINDOW_HEIGHT);
        };
        const auto outside = [&](const Screenshot& shot) {
            return shot.drawnOutside(field.left, field.top, WINDOW_WIDTH * scale,
                                     WINDOW_HEIGHT * scale);
        };
        // The window manager may still be placing the window, or putting its
        // size back to the fixed one the game asks for; and a capture may catch
        // a frame half shown.
        std::this_thread::sleep_for(SETTLE_TIME);
        const auto framed = captureUntil(
            [&](const Screenshot& shot) { return !uneven(shot) && !outside(shot); }, MOVE_TIMEOUT);
        if (!framed) {
            const Screenshot last = capture();
            FAIL() << "within " << inSeconds(MOVE_TIMEOUT) << " no frame in even blocks of "
                   << scale << " from (" << field.left << ", " << field.top
                   << ") with black around; the last has an "
                   << "uneven block at " << where(uneven(last)) << ", a pixel drawn at "
                   << where(outside(last));
        }
        const Sprite steel = picture("steels.gif");
        const auto wallsShown = [&](const Screenshot& shot) {
            const Screenshot drawn = fieldOf(shot);
            int count = 0;
            for (int i = 0; i < VISIBLE_WALLS; ++i)
                if (shows(drawn, steel, WALL_SPACING * i, WALL_TOP))
                    ++count;
            return count;
        };
        const auto age = std::chrono::steady_clock::now() - battleStart;
        const int wallsWanted = age < WALLS_STAND_FOR ? 1 : 0;
        const auto walled = captureUntil(
            [&](const Screenshot& shot) { return wallsShown(shot) >= wallsWanted; }, MOVE_TIMEOUT);
        ASSERT_TRUE(walled) << "no wall shows at top " << WALL_TOP
                            << " of the battlefield drawn in blocks of " << scale << " from ("
                            << field.left << ", " << field.top << ") in a battle "
                            << std::chrono::duration_cast<std::chrono::seconds>(age).count()
                            << " s old";
        const Screenshot walledField = fieldOf(*walled);
        EXPECT_TRUE(captureUntil(
            [&](const Screenshot& shot) { return enemyRowsDiffer(walledField, fieldOf(shot)); },
            MOVE_TIMEOUT))
            << "the enemy tanks' rows did not change within " << inSeconds(MOVE_TIMEOUT)
            << ": the picture is frozen";

        // A shell may destroy the tank on the way, or an enemy tank come down
        // through a worn-away wall, stand above it and follow it down. Such an
        // enemy wanders on within a second or so, so the drive is tried again
        // after a pause, with the tank as it is then.
        std::string spoilt;
        for (int attempt = 1;; ++attempt) {
            const Drive tried = driveThereAndBack(scale, field);
            if (tried.spoilt.empty())
                return;
            spoilt += (spoilt.empty() ? "" : ", and again: ") + tried.spoilt;
            ASSERT_LT(attempt, DRIVE_TRIES) << spoilt;
            ASSERT_NO_FATAL_FAILURE(takeEchoesOfSpoiltTry(tried));
            std::this_thread::sleep_for(WANDER_PAUSE);
        }
    }

    // One arrow's way: down or up the player's column.
    struct Way {
        const char* key;
        const char* word;
        Sprite tank;
        const char* echo;
        int sign;
    };

    // What a try did: why it did not drive the tank, or nothing, and the
    // lines its two arrows echo, in the order pressed.
    struct Drive {
        std::string spoilt;
        std::string there;
        std::string back;
    };

    // A spoilt try echoed its keys as far as the tank was there to take them.
    void takeEchoesOfSpoiltTry(const Drive& tried) {
        std::this_thread::sleep_for(ECHO_TIME);
        const std::string& out = game->out();
        ASSERT_EQ(out.compare(0, echoes.size(), echoes), 0) << "standard output:\n" << out;
        const std::string said = out.substr(echoes.size());
        EXPECT_TRUE(said.empty() || said == tried.there || said == tried.there + tried.back)
            << "a spoilt drive echoed:\n"
            << said;
        echoes = out;
    }

    // Down then Up, or Up then Down from below the tank's first place, where
    // spoilt tries that got only Down's way may have left it.
    Drive driveThereAndBack(int scale, const Place& field) {
        // Looked for in more than one frame: a shell or a blast may cross the
        // tank in any one of them. Once enemy shells have worn the wall above
        // away, one may have destroyed it: R brings a new one, as for a player,
        // and only a tank that really is there can show.
        const Way down{"Down", "down", picture("p1tankD.gif"), DOWN_ECHO, 1};
        const Way up{"Up", "up", picture("p1tankU.gif"), UP_ECHO, -1};
        std::optional<int> start;
        const Sprite* facing = nullptr;
        const auto findTank = [&](const Screenshot& shot) {
            for (const Way* way : {&up, &down}) {
                start = tankTop(fieldOf(shot), way->tank, 0, WINDOW_HEIGHT);
                facing = &way->tank;
                if (start)
                    return true;
            }
            return false;
        };
        auto standing = captureUntil(findTank, MOVE_TIMEOUT);
        if (!standing) {
            xdotool({"key", "r"});
            standing = captureUntil(findTank, MOVE_TIMEOUT);
        }
        if (!standing)
            return {"no player's tank in the column x = " + std::to_string(PLAYER_LEFT), "", ""};
        EXPECT_TRUE(shows(*standing, facing->scaled(scale), field.left + PLAYER_LEFT * scale,
                          field.top + *start * scale));
        const Way& there = *start > PLAYER_TOP ? up : down;
        const Way& back = &there == &up ? down : up;
        Drive tried{"", there.echo, back.echo};
        const auto driven = [&](const Way& way, int from) -> std::optional<int> {
            const auto reached =
                drive(way.key, way.tank, [&](int top) { return (top - from) * way.sign > 0; });
            if (!reached)
                tried.spoilt = std::string(way.key) + " did not drive the tank " + way.word +
                               " from top " + std::to_string(from);
            return reached;
        };
        if (const auto turned = driven(there, *start); turned && driven(back, *turned))
            echoes += tried.there + tried.back;
        return tried;
    }

    std::string echoes;
    Shown shown = NORMAL;
    std::chrono::steady_clock::time_point battleStart;
};

TEST_F(WindowSizeTest, BattleGoesOnThroughI3sFullscreenToggle) {
    toggleFullscreen(FULL_SCREEN);
}

// A screen twice the battlefield: fullscreen shows it in blocks of 2.
TEST_F(WindowSizeTest, I3sFullscreenOnALargeScreenShowsTheBattlefieldInBlocks) {
    toggleFullscreen(TWICE_FULL_SCREEN, TWICE_SCREEN);
}

TEST_F(WindowSizeTest, BattleGoesOnThroughResizesAndBack) {
    resizeThrough({LARGER, NORMAL});
}

TEST_F(WindowSizeTest, ResizesEitherSideOfTwiceTheBattlefield) {
    resizeThrough(
        {{{1399, 1000}, 1, {349, 250}}, {{1400, 1000}, 2, {0, 0}}, {{1400, 999}, 1, {350, 249}}},
        LARGE_SCREEN);
}

TEST_F(WindowSizeTest, ResizesEitherSideOfThreeTimesTheBattlefield) {
    resizeThrough({{{2099, 1500}, 2, {349, 250}}, {{2100, 1500}, 3, {0, 0}}, NORMAL}, LARGE_SCREEN);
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

    ASSERT_TRUE(ended) << "the game still runs " << inSeconds(NO_DISPLAY_TIMEOUT)
                       << " after starting with no display";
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
