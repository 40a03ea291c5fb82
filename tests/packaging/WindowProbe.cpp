// Looks at and acts on a game window the way a window manager would.
//   window_probe close WINDOW          asks the window to close (WM_DELETE_WINDOW)
//   window_probe icon WINDOW PICTURE   checks _NET_WM_ICON against a GIF picture
//   window_probe status WINDOW         checks that the window shows the status line
//   window_probe walls WINDOW PICTURE  checks that the window shows PICTURE (a GIF) whole at
//                                      every wall's place
//   window_probe screen SHOT PICTURE   checks that a screenshot shows the battle, found by
//                                      the player's tank (PICTURE) at its starting place,
//                                      with the status line
#include "Battlefield.h"
#include "IconCompare.h"
#include "StatusLineArea.h"
#include "XClient.h"

#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Gives 1, the exit status of every failed check, so that callers can return its result directly.
int fail(const std::string& message) {
    std::fprintf(stderr, "window_probe: %s\n", message.c_str());
    return 1;
}

// Reads the first image of the property and compares it with the picture at its own size. The
// picture and the property data are plain pointers, so each way out after loading has to release
// what it holds.
int checkWindowIcon(Display* display, Window window, const char* picturePath) {
    SDL_Surface* picture = IMG_Load(picturePath);
    if (!picture)
        return fail(std::string("cannot load ") + picturePath + ": " + IMG_GetError());

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    // The length limit counts 32-bit units, so up to 4 MiB are read in one call. A property that
    // is absent or of another type still gives Success, but with no items, which is why format and
    // count are tested too.
    if (XGetWindowProperty(display, window, icon, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        !data || format != 32 || count < 2) {
        if (data)
            XFree(data);
        SDL_FreeSurface(picture);
        return fail("the window has no _NET_WM_ICON");
    }

    // Format-32 properties arrive as longs, whatever their width.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    const auto width = static_cast<int>(values[0]);
    const auto height = static_cast<int>(values[1]);
    int status = 0;
    // Two values for the size come before the pixels: 60 x 60 needs 2 + 3600 = 3602. This has to
    // be known before pixelAt indexes the data.
    if (count < 2 + static_cast<unsigned long>(width) * height) {
        status = fail("_NET_WM_ICON is shorter than its size says");
    } else if (width != picture->w || height != picture->h) {
        status = fail("the icon is " + std::to_string(width) + " x " + std::to_string(height) +
                      ", the picture " + std::to_string(picture->w) + " x " +
                      std::to_string(picture->h));
    } else {
        const auto pixelAt = [&](int x, int y) {
            // Pixels lie row after row behind the two size values: (3, 1) of a 60-wide icon is
            // values[65]. The cast keeps the low 32 bits, which hold the ARGB colour where a long
            // has 64.
            return static_cast<std::uint32_t>(values[2 + y * width + x]);
        };
        const IconCheck check = checkIcon(pixelAt, width, height, picture);
        if (!check.mismatch.empty())
            status =
                fail("the icon differs from " + std::string(picturePath) + ": " + check.mismatch);
        else if (check.transparent == 0 || check.opaque == 0)
            status = fail(std::string(picturePath) +
                          " needs both transparent and opaque pixels to tell anything");
        else
            std::printf("icon %d x %d: %d transparent and %d opaque pixels as in %s\n", width,
                        height, check.transparent, check.opaque, picturePath);
    }
    XFree(data);
    SDL_FreeSurface(picture);
    return status;
}

int checkScreen(const char* shotPath, const char* tankPath) {
    const Screenshot screen = Screenshot::load(shotPath);
    const Sprite tank = Sprite::load(tankPath);
    // The tank may stand anywhere it fits whole, so the last place tried is the screen's size less
    // the tank's.
    const auto found =
        findSprite(screen, tank, {0, 0},
                   {screen.width() - tank.width(), screen.height() - tank.height()}, 1.0);
    if (found.empty())
        return fail(std::string("no player's tank in ") + shotPath);
    // The corner is worked out from the tank's place, so the shot has to show the tank before it
    // moves. With the tank found at left 500 and a PLAYER_LEFT of 300, say, the corner would be at
    // 200.
    const Place field{found.front().left - PLAYER_LEFT, found.front().top - PLAYER_TOP};
    std::printf("the battlefield's corner is at (%d, %d) on the screen\n", field.left, field.top);
    // Cut down to the battlefield, the picture can go through the same status line check as a
    // capture of the window itself.
    const Screenshot window = screen.area(field.left, field.top, WINDOW_WIDTH, WINDOW_HEIGHT);
    return showsRedStatusLine(window) ? 0 : fail("the battle shows no status line");
}

int checkWalls(Window window, const char* picturePath) {
    const auto shot = XClient("").capture(window);
    if (!shot)
        return fail("cannot read the window");
    const Sprite wall = Sprite::load(picturePath);
    for (int i = 0; i < VISIBLE_WALLS; ++i) {
        const SpriteMatch match = matchAt(*shot, wall, WALL_SPACING * i, WALL_TOP);
        // A wall with no visible pixels would match 0 of 0, so that counts as a failure; otherwise
        // a single differing pixel is enough. The first wall that fails ends the check.
        if (match.visible == 0 || match.matching != match.visible) {
            std::string mismatches;
            for (const std::string& mismatch : match.firstMismatches)
                mismatches += "; " + mismatch;
            return fail("the wall at left " + std::to_string(WALL_SPACING * i) + " is not " +
                        picturePath + ": " + std::to_string(match.matching) + " of " +
                        std::to_string(match.visible) + " pixels match" + mismatches);
        }
    }
    std::printf("every wall shows %s\n", picturePath);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Each command is accepted only with its exact number of arguments, so argv[2], and argv[3]
    // where it is used, exist below.
    if (!((command == "close" && argc == 3) || (command == "status" && argc == 3) ||
          (command == "icon" && argc == 4) || (command == "screen" && argc == 4) ||
          (command == "walls" && argc == 4)))
        return fail("usage: window_probe close WINDOW | status WINDOW | icon WINDOW PICTURE | "
                    "walls WINDOW PICTURE | screen SHOT PICTURE");
    // Handled before the window number is read, as argv[2] is a file's path here.
    if (command == "screen") {
        try {
            return checkScreen(argv[2], argv[3]);
        } catch (const std::exception& error) {
            return fail(error.what());
        }
    }
    // Base 0 takes both decimal and 0x forms: 0x1e00007 and 31457287 name the same window. Text
    // that is no number gives 0.
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    if (command == "close") {
        try {
            return XClient("").requestClose(window) ? 0 : fail("cannot send the close request");
        } catch (const std::exception& error) {
            return fail(error.what());
        }
    }
    if (command == "walls") {
        try {
            return checkWalls(window, argv[3]);
        } catch (const std::exception& error) {
            return fail(error.what());
        }
    }
    if (command == "status") {
        try {
            const auto shot = XClient("").capture(window);
            if (!shot)
                return fail("cannot read the window");
            return showsRedStatusLine(*shot) ? 0 : fail("the window shows no status line");
        } catch (const std::exception& error) {
            return fail(error.what());
        }
    }
    // Only the icon command gets this far. It talks to Xlib directly, on a connection opened from
    // the DISPLAY variable.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display");
    const int status = checkWindowIcon(display, window, argv[3]);
    XCloseDisplay(display);
    return status;
}
