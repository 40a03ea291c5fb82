/*
 * Runs the game and desktop tools as clients of a virtual display, and reads facts about windows
 * out of sway's tree. The tree is searched as plain text with its spaces removed, not parsed, so
 * the answers depend on the order in which sway writes a window's keys.
 */
#include "DesktopGame.h"
#include "TimeScale.h"

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
constexpr auto TOOL_TIMEOUT = scaled(10s);

std::string runClient(const VirtualDisplay& display, const std::vector<std::string>& command) {
    ChildProcess tool(display.clientCommand(command), {}, display.scratch());
    const auto ended = tool.waitForExit(TOOL_TIMEOUT);
    // A tool that overruns the timeout and one that exits with an error both end in the same
    // exception.
    if (!ended || ended->status != 0)
        throw std::runtime_error(command.front() + " failed: " + tool.err());
    return tool.out();
}

} // namespace

std::unique_ptr<ChildProcess> startGameOn(const VirtualDisplay& display) {
    const std::string folder = display.scratch();
    std::string err;
    // Not wrapped in clientCommand, unlike the game below, because the clients' user may be unable
    // to read the source.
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
    // Each grab overwrites the last file, so the picture is loaded before returning.
    const std::string path = display.scratch() + "/screen.png";
    runClient(display, {"grim", path});
    return Screenshot::load(path);
}

std::string swayTree(const VirtualDisplay& display) {
    return runClient(display, {"swaymsg", "-r", "-t", "get_tree"});
}

namespace {

// Spaces inside strings go too: "my game" becomes "mygame".
std::string withoutSpaces(const std::string& spaced) {
    std::string packed;
    for (const char c : spaced)
        if (c != ' ' && c != '\n')
            packed += c;
    return packed;
}

std::string::size_type pidEntryIn(const std::string& tree, pid_t pid) {
    // The closing comma keeps pid 12 from matching an entry for 123.
    return tree.find("\"pid\":" + std::to_string(pid) + ",");
}

} // namespace

// sway writes a window's "pid" just before its "app_id", in the same object.
std::optional<std::string> appIdIn(const std::string& spacedTree, pid_t pid) {
    const std::string tree = withoutSpaces(spacedTree);
    const auto at = pidEntryIn(tree, pid);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string appIdEntry = "\"app_id\":";
    const auto key = tree.find(appIdEntry, at);
    // An app_id of null has no opening quote after the colon, and so counts as none.
    if (key == std::string::npos || tree.compare(key + appIdEntry.size(), 1, "\"") != 0)
        return std::nullopt;
    const auto from = key + appIdEntry.size() + 1;
    return tree.substr(from, tree.find('"', from) - from);
}

// A window's "type" is the last one before its "pid": "floating_con" or "con".
std::optional<bool> floatsIn(const std::string& spacedTree, pid_t pid) {
    const std::string tree = withoutSpaces(spacedTree);
    const auto at = pidEntryIn(tree, pid);
    if (at == std::string::npos)
        return std::nullopt;
    const auto type = tree.rfind("\"type\":", at);
    if (type == std::string::npos)
        return std::nullopt;
    const std::string floating = "\"type\":\"floating_con\"";
    // A "con" differs at the value's first letter and gives false; nullopt is left for a pid with
    // no entry or no type before it.
    return tree.compare(type, floating.size(), floating) == 0;
}
