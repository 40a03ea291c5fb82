#include "VirtualDisplay.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr auto START_TIMEOUT = 10s;
constexpr auto STOP_GRACE = 2s;

} // namespace

// -displayfd 1 makes Xvfb pick the first free display and write its number to
// standard output once it accepts clients, so parallel runs never collide.
VirtualDisplay::VirtualDisplay()
    : server_(std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "1",
                                                                      "-screen", "0", "1024x768x24",
                                                                      "-nolisten", "tcp"},
                                             std::vector<std::string>{})) {
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (server_->out().find('\n') == std::string::npos && server_->running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    const std::string& out = server_->out();
    if (out.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb gave no display number within 10 s; it said: " +
                                 server_->err());
    name_ = ":" + out.substr(0, out.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
    server_->stop(STOP_GRACE);
}
