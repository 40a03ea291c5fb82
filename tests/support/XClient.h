#pragma once

#include "Screenshot.h"

#include <optional>
#include <string>
#include <sys/types.h>

struct _XDisplay;

// X window ids, kept apart from Xlib's headers, whose macros (None, Bool,
// Status) clash with other code.
using WindowId = unsigned long;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The size limits a program asks the window manager to keep to.
struct SizeLimits {
    std::optional<WindowSize> min;
    std::optional<WindowSize> max;
};

// A connection to an X server that looks at, reads back and talks to another
// program's window the way a window manager or a screenshot tool would. X errors,
// such as a window that has just gone, make the calls fail instead of ending
// the test program.
class XClient {
public:
    explicit XClient(const std::string& displayName);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // The mapped window whose _NET_WM_PID is `pid`.
    std::optional<WindowId> findWindowOf(pid_t pid);
    std::string wmName(WindowId window);
    std::string netWmName(WindowId window);
    std::optional<WindowSize> size(WindowId window);
    SizeLimits sizeLimits(WindowId window);
    // Gives the window the keyboard focus; no window manager does it here.
    bool focus(WindowId window);
    std::optional<Screenshot> capture(WindowId window);
    // What a window manager's close button sends: WM_DELETE_WINDOW.
    bool requestClose(WindowId window);

private:
    bool synced();
    std::optional<WindowId> findBelow(WindowId parent, pid_t pid);

    _XDisplay* display_;
};
