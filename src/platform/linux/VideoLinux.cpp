#include "platform/Video.h"

#include "platform/SilencedStream.h"
#include "shared/GameError.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// Desktops match the window to its desktop entry, io.github.quellbrand.Quellbrand.desktop,
// by this class on X11 and app_id on Wayland.
constexpr const char* DESKTOP_ID = "io.github.quellbrand.Quellbrand";
constexpr const char* NO_DISPLAY =
    "cannot initialise the display: no display found (DISPLAY and WAYLAND_DISPLAY are unset)";

void (*sayFarewell)() = nullptr;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool isFallback(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// SDL's own reason goes beside the game's words: it tells a display that
// refused the game from one that was never there.
std::string unreachable(const std::string& reason) {
    std::string where;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (isSet(name))
            where += std::string(where.empty() ? "" : ", ") + name + "=" + std::getenv(name);
    return "cannot initialise the display: no display could be reached (" + where + "): " + reason;
}

// Xlib's own handler writes two lines and calls exit(), whose destructors then
// call SDL on the dead connection, where it can wait forever. A server that has
// gone is the end of the session, so it ends the game as closing the window does,
// without running anything that could touch the connection.
int onServerLost(Display*) {
    if (sayFarewell)
        sayFarewell();
    _exit(0);
}

// SDL 3 tries Wayland before X11, and libwayland writes its own line when it
// finds no runtime folder; a game that reaches no display says so in its one line.
bool videoStarted() {
    const SilencedStream libraryLines(SilencedStream::Error);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// SDL 2.26 destroys a Wayland window's frame queue before the proxies on it,
// and libwayland 1.23 and later reports that on standard error when the window
// goes: at the process's end, after the farewell or the failure's line. SDL_Quit
// and SDL_DestroyWindow take the same path, so from the end on, libwayland's
// own lines are dropped.
void quietWaylandFromNowOn() {
    void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!wayland)
        return;
    using LogHandler = void (*)(const char*, va_list);
    const auto setHandler =
        reinterpret_cast<void (*)(LogHandler)>(dlsym(wayland, "wl_log_set_handler_client"));
    if (setHandler)
        setHandler([](const char*, va_list) {});
    dlclose(wayland);
}

} // namespace

void startVideo(void (*farewell)()) {
    // SDL 2.26 reads the window class from the environment when the video starts.
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
        setenv(name, DESKTOP_ID, 0);
    const bool named = isSet("SDL_VIDEODRIVER");
    if (!named && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        throw GameError(NO_DISPLAY);
    // The game scales the field into a HiDPI window's real pixels itself;
    // sdl2-compat otherwise sizes Wayland windows in pixels, for programs that do
    // not. It sets that as its own hint when SDL starts, which only the
    // environment outranks, and the player's own setting still wins.
    setenv("SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0", 0);
    // SDL 2 falls back to a driver without a display when none can be reached;
    // SDL 3 fails instead.
    if (!videoStarted())
        throw GameError(named ? std::string("cannot initialise the display: ") + SDL_GetError()
                              : unreachable(SDL_GetError()));
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && isFallback(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GameError(unreachable(std::string("SDL fell back to its ") + driver + " driver"));
    }
    // Registered after the game's own objects were made, so it runs before they go.
    if (std::strcmp(driver, "wayland") == 0)
        std::atexit(quietWaylandFromNowOn);
    if (std::strcmp(driver, "x11") != 0)
        return;
    // X11's plain shared-memory framebuffer is several times cheaper than the
    // OpenGL one for a single software surface; elsewhere (Wayland has no plain
    // one) SDL's default stays. SDL reads this when it makes the window's surface,
    // and the user's environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sayFarewell = farewell;
    XSetIOErrorHandler(onServerLost);
}
