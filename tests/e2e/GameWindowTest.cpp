/*
 * Runs the game as a child process on a private display and lets a test act on it from outside:
 * keys go in through xdotool, while screenshots and standard output come back by polling against
 * deadlines. startGame has to succeed first, because the other steps use the display, process, X
 * connection and window it stores. Screenshots pass through lastShot, which TearDown saves when a
 * test has failed. Waiting helpers throw on failure, which ends the test from any call depth,
 * while startGame and closeAndExpectOutput use gtest assertions.
 */
#include "GameWindowTest.h"
#include "TimeScale.h"

#include "StatusLineArea.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto START_TIMEOUT = scaled(10s);
constexpr auto OUTPUT_TIMEOUT = scaled(5s);
constexpr auto CLOSE_TIMEOUT = scaled(5s);
constexpr auto XDOTOOL_TIMEOUT = scaled(5s);
constexpr auto POLL_INTERVAL = 5ms;

// Rounds to one decimal, so a share of 0.9996 reads "100.0%" and still misses a wanted 1.0; the
// pixel counts printed beside it show the difference.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

} // namespace

void GameWindowTest::startGame(Desktop desktop, const std::vector<std::string>& command,
                               const ScreenShape& screen, const std::string& folder) {
    // The display comes first: the game's command line and the X connection are both made from it.
    display = std::make_unique<VirtualDisplay>(desktop, screen);
    game = std::make_unique<ChildProcess>(
        display->clientCommand(command), std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}, folder);
    x = std::make_unique<XClient>(display->name());
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    std::optional<WindowId> found;
    // A game that exits early ends the wait at once, so its standard error is reported without
    // sitting out the timeout.
    while (!(found = x->findWindowOf(game->pid())) && game->running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(POLL_INTERVAL);
    ASSERT_TRUE(found) << "the game showed no window within " << inSeconds(START_TIMEOUT)
                       << "; it wrote on standard error:\n"
                       << game->err();
    window = *found;
    // A fatal assertion returns from this function only; gtest skips the test body when that
    // happens under SetUp, but a body calling startGame itself runs on.
    ASSERT_TRUE(x->focus(window)) << "cannot give the game's window the keyboard focus";
}

void GameWindowTest::TearDown() {
    if (!HasFailure() || !lastShot)
        return;
    const std::string path =
        std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
    lastShot->savePng(path);
    std::cerr << "The last screenshot is kept in " << path << '\n';
}

Screenshot GameWindowTest::waitForFirstFrame() {
    const auto shot = captureUntil(showsRedStatusLine, START_TIMEOUT);
    if (!shot)
        throw std::runtime_error("no frame with a red status line in its area within " +
                                 inSeconds(START_TIMEOUT));
    return *shot;
}

Screenshot GameWindowTest::capture() {
    // A failed read empties lastShot too, leaving TearDown no picture to save.
    lastShot = x->capture(window);
    if (!lastShot)
        throw std::runtime_error(
            "cannot read the game's window back; it wrote on standard error:\n" + game->err());
    return *lastShot;
}

std::optional<Screenshot>
GameWindowTest::captureUntil(const std::function<bool(const Screenshot&)>& wanted,
                             std::chrono::milliseconds timeout) {
    // The loop tests the deadline last, so even a zero timeout gets one look.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        // A window being resized cannot be read for a moment: try again.
        const std::optional<Screenshot> shot = x->capture(window);
        if (shot) {
            lastShot = shot;
            if (wanted(*shot))
                return shot;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    } while (std::chrono::steady_clock::now() < deadline);
    // lastShot outlives a single call: with a picture from an earlier one, a timeout gives an
    // empty result instead of an exception.
    if (!lastShot)
        capture(); // throws, saying why
    return std::nullopt;
}

void GameWindowTest::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    std::string err;
    // This returns when xdotool ends, which says nothing about the game having handled the keys;
    // callers wait for output or a picture next.
    const auto ended = runToEnd(command, {"DISPLAY=" + display->name()}, XDOTOOL_TIMEOUT, &err);
    if (!ended || ended->status != 0)
        throw std::runtime_error("xdotool " + args.front() + " failed: " + err);
}

void GameWindowTest::waitForOutput(const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + OUTPUT_TIMEOUT;
    // The whole output since the start is compared, so `expected` accumulates: after Down and then
    // Up it must hold both echoes.
    while (game->out() != expected && game->running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(POLL_INTERVAL);
    if (game->out() != expected)
        throw std::runtime_error("standard output is not, within " + inSeconds(OUTPUT_TIMEOUT) +
                                 ":\n" + expected + "but:\n" + game->out() +
                                 "(standard error: " + game->err() + ")");
}

void GameWindowTest::closeAndExpectOutput(const std::string& expected) {
    ASSERT_TRUE(x->requestClose(window)) << "cannot send WM_DELETE_WINDOW to the window";
    const auto ended = game->waitForExit(CLOSE_TIMEOUT);
    ASSERT_TRUE(ended) << "the game did not end within " << inSeconds(CLOSE_TIMEOUT)
                       << " of WM_DELETE_WINDOW";
    EXPECT_EQ(ended->signal, 0);
    EXPECT_EQ(ended->status, 0);
    EXPECT_EQ(game->err(), "");
    EXPECT_EQ(game->out(), expected) << "standard output:\n" << game->out();
}

Sprite GameWindowTest::picture(const std::string& file) {
    return Sprite::load(std::string(QUELLBRAND_ROOT) + "/img/" + file);
}

testing::AssertionResult shows(const Screenshot& shot, const Sprite& sprite, int left, int top,
                               double share) {
    const SpriteMatch match = matchAt(shot, sprite, left, top);
    // A sprite wholly outside the window has no visible pixels and must not pass, whatever its
    // share. With 900 of 1000 matching, a wanted 0.9 passes and 1.0 fails.
    if (match.visible > 0 && match.share() >= share)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
                   << sprite.name() << " at (" << left << ", " << top << "): " << match.matching
                   << " of " << match.visible << " visible opaque pixels match ("
                   << percent(match.share()) << "), at least " << percent(share) << " wanted";
    for (const auto& mismatch : match.firstMismatches)
        failure << "\n  " << mismatch;
    return failure;
}
