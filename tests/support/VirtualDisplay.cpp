/*
 * Runs the display server script as a child process, waits until it prints a ready line, then
 * keeps the KEY=value lines of its output in a map. The constructor fills that map once and the
 * other methods only read it, so a key the script did not print reads as an empty string. Client
 * commands are built from the same map, which decides both the user and the environment they run
 * with.
 */
#include "VirtualDisplay.h"
#include "TimeScale.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto START_TIMEOUT = scaled(15s);
constexpr auto STOP_GRACE = 3s;
constexpr auto POLL_INTERVAL = 5ms;

const char* kindOf(Desktop desktop) {
    switch (desktop) {
    case Desktop::X11:
        return "x11";
    case Desktop::X11WithWindowManager:
        return "x11-wm";
    case Desktop::Wayland:
        return "wayland";
    }
    return "x11";
}

// Matches a whole line, newline included, so "already" or a half-received line does not count; the
// second test covers ready as the very first line.
bool ready(const std::string& out) {
    return out.find("\nready\n") != std::string::npos || out.rfind("ready\n", 0) == 0;
}

} // namespace

VirtualDisplay::VirtualDisplay(Desktop desktop, const ScreenShape& screen)
    : launcher_(std::make_unique<ChildProcess>(
          std::vector<std::string>{DISPLAY_SERVER_SCRIPT, "run", kindOf(desktop)},
          std::vector<std::string>{"SCREEN_SIZE=" + std::to_string(screen.width) + "x" +
                                       std::to_string(screen.height),
                                   std::string("SCREEN_SCALE=") + screen.scale})) {
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!ready(launcher_->out()) && launcher_->running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(POLL_INTERVAL);
    // The output is tested again because the loop also ends when the launcher exits or time runs
    // out.
    if (!ready(launcher_->out()))
        throw std::runtime_error(std::string("no ") + kindOf(desktop) +
                                 " display server within 15 s; it said: " + launcher_->err());
    std::istringstream lines(launcher_->out());
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first '=', so "A=b=c" stores "b=c" under A. Lines without one, such as
        // ready, are skipped, and a repeated key keeps its last value.
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values_[line.substr(0, equals)] = line.substr(equals + 1);
    }
    name_ = value("DISPLAY");
}

VirtualDisplay::~VirtualDisplay() {
    launcher_->stop(STOP_GRACE);
}

std::string VirtualDisplay::value(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? "" : found->second;
}

pid_t VirtualDisplay::serverPid() const {
    return static_cast<pid_t>(std::stol(value("SERVER_PID")));
}

std::vector<std::string>
VirtualDisplay::clientCommand(const std::vector<std::string>& command) const {
    std::vector<std::string> full;
    if (!value("RUN_AS").empty()) {
        const std::string user = value("RUN_AS");
        full = {"setpriv", "--reuid=" + user, "--regid=" + value("RUN_AS_GROUP"), "--clear-groups",
                "--"};
    }
    full.insert(full.end(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                             "XDG_RUNTIME_DIR", "-u", "SWAYSOCK", "-u", "SDL_VIDEODRIVER"});
    if (!value("RUN_AS").empty()) {
        // A home of its own: Mesa, under SDL's Wayland window, writes a cache there
        // and says so on standard error when it may not.
        full.push_back("HOME=" + scratch());
        // In the sanitizer build, the whole-stack unwinding that the leak check
        // needs deadlocks against Mesa's threads as SDL opens a Wayland window,
        // before any of the game's code runs; the X11 runs keep the leak check.
        if (std::getenv("ASAN_OPTIONS"))
            full.push_back("ASAN_OPTIONS=detect_leaks=0");
    }
    // env wants its -u options first, then the assignments, then the program, so these go in
    // before the command is appended.
    for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SWAYSOCK"})
        if (!value(key).empty())
            full.push_back(std::string(key) + "=" + value(key));
    full.insert(full.end(), command.begin(), command.end());
    return full;
}
