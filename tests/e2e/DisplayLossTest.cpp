#include "Battlefield.h"
#include "DesktopGame.h"
#include "TimeScale.h"
#include "XClient.h"

#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto START_TIMEOUT = scaled(10s);
// The game notices the loss at its next frame or the one after. Under qemu the loss
// comes during its first frames, which on a loaded machine take tens of seconds of
// software rendering, as its start does: there it has the start's room.
constexpr auto GONE_TIMEOUT = TIME_SCALE == 1 ? std::chrono::milliseconds(1s) : START_TIMEOUT;
constexpr auto PLAY_TIME = 300ms;
constexpr auto POLL_INTERVAL = 20ms;

struct Loss {
    const char* name;
    Desktop desktop;
    int signal; // what the server is killed with: a logout's SIGTERM or a crash's SIGKILL
};

bool windowShown(const VirtualDisplay& display, pid_t game) {
    if (display.name().empty())
        return appIdIn(swayTree(display), game).has_value();
    // A connection of the test's own would die with the server, and Xlib would
    // end the test, so it lives only for the look.
    try {
        return XClient(display.name()).findWindowOf(game).has_value();
    } catch (const std::runtime_error&) {
        return false; // the server is still starting up
    }
}

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

class DisplayLossTest : public ::testing::TestWithParam<Loss> {};

// Losing the display was a race: a few rounds each, since one may pass by luck.
// A display that goes away is the player leaving: the game says farewell and
// exits 0, as it does when its window is closed.
TEST_P(DisplayLossTest, GameEndsAtOnceWithItsFarewell) {
    constexpr int ROUNDS = 3;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        VirtualDisplay display(GetParam().desktop);
        const auto game = startGameOn(display);
        const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
        while (!windowShown(display, game->pid()) && game->running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(POLL_INTERVAL);
        ASSERT_TRUE(windowShown(display, game->pid()))
            << "no window within " << inSeconds(START_TIMEOUT) << "; the game wrote:\n"
            << game->err();
        std::this_thread::sleep_for(PLAY_TIME);

        ASSERT_EQ(kill(display.serverPid(), GetParam().signal), 0);
        const auto ended = game->waitForExit(GONE_TIMEOUT);
        ASSERT_TRUE(ended) << "the game still runs " << inSeconds(GONE_TIMEOUT)
                           << " after its display server ended";
        EXPECT_EQ(ended->signal, 0);
        EXPECT_EQ(ended->status, 0) << "standard error:\n" << game->err();
        EXPECT_EQ(game->out(), FAREWELL);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayLossTest,
                         ::testing::Values(Loss{"XvfbEnds", Desktop::X11, SIGTERM},
                                           Loss{"XvfbCrashes", Desktop::X11, SIGKILL},
                                           Loss{"SwayEnds", Desktop::Wayland, SIGTERM},
                                           Loss{"SwayCrashes", Desktop::Wayland, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
