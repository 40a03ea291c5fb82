#include "DesktopGame.h"

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
constexpr auto TOOL_TIMEOUT = 10s;

std::string runClient(const VirtualDisplay& display, const std::vector<std::string>& command) {
    ChildProcess tool(display.clientCommand(command), {}, display.scratch());
    const auto ended = tool.waitForExit(TOOL_TIMEOUT);
    if (!ended || ended->status != 0)
        throw std::runtime_error(command.front() + " failed: " + tool.err());
    return tool.out();
}

} // namespace

std::unique_ptr<ChildProcess> startGameOn(const VirtualDisplay& display) {
    const std::string folder = display.scratch();
    std::string err;
    const auto copied =
        runToEnd({"cp", "-r", std::string(QUELLBRAND_ROOT) + "/img", QUELLBRAND_BINARY, folder}, {},
                 TOOL_TIMEOUT, &err);
    if (!copied || copied->status != 0)
        throw std::runtime_error("cannot copy the game to " + folder + ": " + err);
    return std::make_unique<ChildProcess>(display.clientCommand({folder + "/quellbrand"}),
                                          std::vector<std::string>{"SDL_AUDIODRIVER=dummy"},
                                          folder);
}

Screenshot grabScreen(const VirtualDisplay& display) {
    const std::string path = display.scratch() + "/screen.png";
    runClient(display, {"grim", path});
    return Screenshot::load(path);
}

std::string swayTree(const VirtualDisplay& display) {
    return runClient(display, {"swaymsg", "-r", "-t", "get_tree"});
}

// sway writes a window's "pid" just before its "app_id", in the same object.
std::optional<std::string> appIdIn(const std::string& spacedTree, pid_t pid) {
    std::string tree;
    for (const char c : spacedTree)
        if (c != ' ' && c != '\n')
            tree += c;
    const std::string pidEntry = "\"pid\":" + std::to_string(pid) + ",";
    const auto at = tree.find(pidEntry);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string appIdEntry = "\"app_id\":";
    const auto key = tree.find(appIdEntry, at);
    if (key == std::string::npos || tree.compare(key + appIdEntry.size(), 1, "\"") != 0)
        return std::nullopt;
    const auto from = key + appIdEntry.size() + 1;
    return tree.substr(from, tree.find('"', from) - from);
}
