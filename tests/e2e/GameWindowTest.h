#pragma once

#include "ChildProcess.h"
#include "Screenshot.h"
#include "VirtualDisplay.h"
#include "XClient.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Each test runs the real game binary, from the repository's root with its img/,
// in a real X window on a private Xvfb, with the dummy sound driver. Keys go in
// through the X server with xdotool; the window is read back with Xlib.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override { startGame(Desktop::X11, {QUELLBRAND_BINARY}); }
    // Starts `command`, which runs the game, in `folder` on `desktop` and waits
    // for its window.
    void startGame(Desktop desktop, const std::vector<std::string>& command,
                   const ScreenShape& screen = {}, const std::string& folder = QUELLBRAND_ROOT);
    // Keeps the last screenshot of a failed test as a PNG beside the test binary.
    void TearDown() override;

    // The first frame the game presents: the one in which its red status line shows.
    Screenshot waitForFirstFrame();
    Screenshot capture();
    // Screenshots until one satisfies `wanted`; none if none did within `timeout`.
    std::optional<Screenshot> captureUntil(const std::function<bool(const Screenshot&)>& wanted,
                                           std::chrono::milliseconds timeout);
    // Runs xdotool against the private display, e.g. {"keydown", "Down"}.
    void xdotool(const std::vector<std::string>& args);
    // Waits until the game's standard output is exactly `expected`.
    void waitForOutput(const std::string& expected);
    // Closes the window as a window manager would and checks how the game ended.
    void closeAndExpectOutput(const std::string& expected);

    static Sprite picture(const std::string& file);

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ChildProcess> game;
    std::unique_ptr<XClient> x;
    WindowId window = 0;

private:
    std::optional<Screenshot> lastShot;
};

// Passes when at least `share` of the sprite's opaque pixels inside the window
// have exactly the picture's colour at (left, top); the failure names the
// picture, the place and the first pixels that differ.
testing::AssertionResult shows(const Screenshot& shot, const Sprite& sprite, int left, int top,
                               double share = 1.0);
