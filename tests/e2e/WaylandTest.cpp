#include "Battlefield.h"
#include "DesktopGame.h"
#include "TimeScale.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto START_TIMEOUT = scaled(10s);
constexpr auto QUIT_TIMEOUT = scaled(2s);
constexpr auto WALLS_TIMEOUT = scaled(2s);
constexpr auto POLL_INTERVAL = 50ms;

Sprite picture(const std::string& file) {
    return Sprite::load(std::string(QUELLBRAND_ROOT) + "/img/" + file);
}

// The walls not drawn whole in the battlefield `drawn`, with their first
// wrong pixels; empty when every wall stands.
std::string wallsNotWhole(const Screenshot& drawn) {
    const Sprite steel = picture("steels.gif");
    std::string missing;
    for (int i = 0; i < VISIBLE_WALLS; ++i) {
        const SpriteMatch wall = matchAt(drawn, steel, WALL_SPACING * i, WALL_TOP);
        if (wall.matching == wall.visible)
            continue;
        missing += "wall " + std::to_string(i) + " at left " + std::to_string(WALL_SPACING * i) +
                   ": " + std::to_string(wall.matching) + " of " + std::to_string(wall.visible) +
                   " pixels match";
        for (const std::string& mismatch : wall.firstMismatches)
            missing += "; " + mismatch;
        missing += "\n";
    }
    return missing;
}

// The game natively on Wayland: headless sway without Xwayland, so that SDL
// has nothing but its Wayland driver.
class WaylandTest : public ::testing::Test {
protected:
    void SetUp() override { game = startGameOn(display); }

    // Where the battlefield's top-left corner is on the screen, found by the
    // player's tank at its starting place.
    std::optional<Place> battlefieldOn(const Screenshot& screen) {
        const Sprite tank = picture("p1tankU.gif");
        const auto found =
            findSprite(screen, tank, {0, 0},
                       {screen.width() - tank.width(), screen.height() - tank.height()}, 1.0);
        if (found.empty())
            return std::nullopt;
        return Place{found.front().left - PLAYER_LEFT, found.front().top - PLAYER_TOP};
    }

    VirtualDisplay display{Desktop::Wayland};
    std::unique_ptr<ChildProcess> game;
};

TEST_F(WaylandTest, ShowsTheBattleAndSaysFarewellOnAQuitRequest) {
#ifdef QUELLBRAND_SANITIZED
    // Under the sanitizers the window comes up on sway but grim never finds the
    // battle in it within the time; the plain build checks the picture.
    GTEST_SKIP() << "the picture on Wayland is checked in the plain build";
#endif
    std::optional<Place> field;
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!field && game->running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_INTERVAL);
        field = battlefieldOn(grabScreen(display));
    }
    ASSERT_TRUE(field) << "no player's tank on the screen within " << inSeconds(START_TIMEOUT)
                       << "; the game wrote:\n"
                       << game->err();
    // Once, under sdl2-compat with many tests at once, one picture lacked the
    // wall above the tank while the others stood; a wall the game does not
    // draw is missing from every picture, so a few are looked at.
    std::string missing = "no picture";
    const auto wallsDeadline = std::chrono::steady_clock::now() + WALLS_TIMEOUT;
    while (!missing.empty() && std::chrono::steady_clock::now() < wallsDeadline) {
        missing = wallsNotWhole(
            grabScreen(display).area(field->left, field->top, WINDOW_WIDTH, WINDOW_HEIGHT));
        if (!missing.empty())
            std::this_thread::sleep_for(POLL_INTERVAL);
    }
    EXPECT_EQ(missing, "") << "in every picture for " << inSeconds(WALLS_TIMEOUT);

    ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
    const auto ended = game->waitForExit(QUIT_TIMEOUT);
    ASSERT_TRUE(ended) << "the game did not end within " << inSeconds(QUIT_TIMEOUT)
                       << " of SIGTERM";
    EXPECT_EQ(ended->signal, 0);
    EXPECT_EQ(ended->status, 0);
    EXPECT_EQ(game->out(), FAREWELL);
    EXPECT_EQ(game->err(), "");
}

// A Wayland desktop finds the game's launcher entry and icon by the window's
// app_id, which must name the desktop file the game installs.
TEST_F(WaylandTest, WindowsAppIdNamesTheGamesDesktopFile) {
    std::optional<std::string> appId;
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!appId && game->running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_INTERVAL);
        appId = appIdIn(swayTree(display), game->pid());
    }
    ASSERT_TRUE(appId) << "sway shows no window of the game with an app_id within "
                       << inSeconds(START_TIMEOUT);
    RecordProperty("app_id", *appId);
    const std::filesystem::path desktopFile =
        std::filesystem::path(QUELLBRAND_ROOT) / "packaging" / (*appId + ".desktop");
    EXPECT_TRUE(std::filesystem::exists(desktopFile))
        << "the window's app_id is \"" << *appId << "\", but there is no " << desktopFile;
}

// A HiDPI output: the battlefield is drawn in the window's real pixels, in the
// largest whole blocks that fit them, fractional scales included, and centred.
// sway tiles the one window to the whole output, or floats it at its own size,
// centred, when it sees that size fixed (sway 1.7 with SDL 2.26 tiles it; sway
// 1.10 with SDL 2.32 or SDL 3 floats it at 700 x 500 points).
struct HiDpiOutput {
    const char* name;
    ScreenShape screen;
    int scaleTiled;
    int scaleFloating;
};

void PrintTo(const HiDpiOutput& output, std::ostream* out) {
    *out << output.name;
}

// At scale 2, 1100 x 800 points are 2200 x 1600 pixels, room for the battlefield
// three times over. Scaled by its points, it would be drawn once there and
// doubled by SDL or the compositor, showing in blocks of 2.
const HiDpiOutput OUTPUTS[] = {
    {"scale2", {2200, 1600, "2"}, 3, 2},
    {"scale1_5", {2100, 1500, "1.5"}, 3, 1},
    {"scale1_25", {1500, 1000, "1.25"}, 2, 1},
};

class HiDpiWaylandTest : public ::testing::TestWithParam<HiDpiOutput> {
protected:
    void SetUp() override { game = startGameOn(display); }

    VirtualDisplay display{Desktop::Wayland, GetParam().screen};
    std::unique_ptr<ChildProcess> game;
};

TEST_P(HiDpiWaylandTest, DrawsTheBattlefieldInTheOutputsRealPixels) {
#ifdef QUELLBRAND_SANITIZED
    GTEST_SKIP() << "the picture on Wayland is checked in the plain build";
#endif
    const HiDpiOutput& output = GetParam();
    // A window at a fractional place on the output may land half a pixel either way.
    const auto fieldShown = [&](const Screenshot& screen, int scale) -> std::optional<Place> {
        const Sprite tank = picture("p1tankU.gif").scaled(scale);
        const Place centred{(output.screen.width - WINDOW_WIDTH * scale) / 2,
                            (output.screen.height - WINDOW_HEIGHT * scale) / 2};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Place at{centred.left + dx, centred.top + dy};
                if (matchAt(screen, tank, at.left + PLAYER_LEFT * scale,
                            at.top + PLAYER_TOP * scale)
                        .share() == 1.0)
                    return at;
            }
        return std::nullopt;
    };
    std::optional<bool> floating;
    int scale = 0;
    std::optional<Screenshot> screen;
    std::optional<Place> shown;
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!shown && game->running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_INTERVAL);
        floating = floatsIn(swayTree(display), game->pid());
        if (!floating)
            continue;
        scale = *floating ? output.scaleFloating : output.scaleTiled;
        screen = grabScreen(display);
        shown = fieldShown(*screen, scale);
    }
    ASSERT_TRUE(shown) << "no player's tank in blocks of " << scale << " with the field centred "
                       << "within " << inSeconds(START_TIMEOUT) << " (the window "
                       << (floating && *floating ? "floats" : "tiled") << "); the game wrote:\n"
                       << game->err();
    const Place field = *shown;
    const int width = WINDOW_WIDTH * scale;
    const int height = WINDOW_HEIGHT * scale;
    const auto uneven =
        screen->unevenBlock(field.left, field.top, scale, WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_FALSE(uneven) << "the block at (" << uneven->first << ", " << uneven->second
                         << ") is not of one colour";
    const auto outside = screen->drawnOutside(field.left, field.top, width, height);
    EXPECT_FALSE(outside) << "drawn beyond the battlefield at (" << outside->first << ", "
                          << outside->second << ")";
    EXPECT_EQ(
        wallsNotWhole(screen->blocks(field.left, field.top, scale, WINDOW_WIDTH, WINDOW_HEIGHT)),
        "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, HiDpiWaylandTest, ::testing::ValuesIn(OUTPUTS),
                         [](const auto& output) { return std::string(output.param.name); });

} // namespace
