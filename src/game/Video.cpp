#include "game/Video.h"

#include "shared/GameError.h"
#include "shared/SilencedStream.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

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

std::string unreachable() {
    std::string where;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (isSet(name))
            where += std::string(where.empty() ? "" : ", ") + name + "=" + std::getenv(name);
    return "cannot initialise the display: no display could be reached (" + where + ")";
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
    const SilencedStream libraryLines(STDERR_FILENO);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

} // namespace

void startVideo(void (*farewell)()) {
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
                              : unreachable());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && isFallback(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GameError(unreachable());
    }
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
