#pragma once

#include "ChildProcess.h"
#include "Screenshot.h"
#include "VirtualDisplay.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

// Starts the game on `display` as that server's clients' user, with the dummy
// sound driver, from a copy of the binary and img/ in the server's scratch
// folder: an unprivileged user may not be able to read the build tree.
std::unique_ptr<ChildProcess> startGameOn(const VirtualDisplay& display);

// The whole Wayland screen, taken with grim; throws when grim fails.
Screenshot grabScreen(const VirtualDisplay& display);

// sway's tree of outputs, workspaces and windows, as JSON.
std::string swayTree(const VirtualDisplay& display);

// The app_id of the window that process `pid` shows in `tree`, if there is one.
std::optional<std::string> appIdIn(const std::string& tree, pid_t pid);

// Whether sway floats the window that process `pid` shows in `tree`, if it shows one.
std::optional<bool> floatsIn(const std::string& tree, pid_t pid);
