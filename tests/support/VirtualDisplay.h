#pragma once

#include "ChildProcess.h"

#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// The desktops the game is tried on.
enum class Desktop {
    X11,                  // a bare Xvfb
    X11WithWindowManager, // Xvfb with i3
    Wayland,              // headless sway, no Xwayland
};

// The screen a display server shows: its size in pixels and, on Wayland, the
// output's scale.
struct ScreenShape {
    int width = 1024;
    int height = 768;
    const char* scale = "1"; // as sway reads it, such as "1.5"
};

// A private display server from tests/support/display-server, stopped with
// everything it started when this object goes.
class VirtualDisplay {
public:
    // Throws, with what the launcher said, when the server does not come up.
    explicit VirtualDisplay(Desktop desktop = Desktop::X11, const ScreenShape& screen = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY; empty on Wayland.
    const std::string& name() const { return name_; }
    // The X server's or the compositor's process.
    pid_t serverPid() const;
    // A folder the clients' user can write, removed with the server.
    std::string scratch() const { return value("SCRATCH"); }
    // What a client needs to reach this server and nothing else: the variables
    // of the other kind of server are unset.
    std::vector<std::string> clientCommand(const std::vector<std::string>& command) const;

private:
    std::string value(const std::string& key) const;

    std::unique_ptr<ChildProcess> launcher_;
    std::map<std::string, std::string> values_;
    std::string name_;
};
