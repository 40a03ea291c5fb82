// wine_window: what the Windows check asks of the game's window under Wine, on
// $DISPLAY, as a window manager or a player would.
//   wine_window close WINDOW              the close button: WM_DELETE_WINDOW
//   wine_window png WINDOW OUT.png        the window's pixels as a PNG; prints its size
//   wine_window status WINDOW TEXT FONT…  the font file in which TEXT, as the status
//                                         line draws it, best matches the window
#include "StatusLineArea.h"
#include "XClient.h"
#include "shared/FreeWith.h"

#include <SDL_ttf.h>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int STATUS_FONT_SIZE = 18;
constexpr SDL_Color STATUS_RED{255, 0, 0, 255};
// The same FreeType and SDL_ttf versions draw on both sides. Black counts as
// well as red, so the other faces of the same family match about 60 %.
constexpr double LEAST_MATCH = 0.95;

// TEXT in red on black, as the game blends it onto the battlefield.
Sprite statusLine(const std::string& text, const std::string& fontPath) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    const std::unique_ptr<TTF_Font, FreeWith<TTF_CloseFont>> font(
        TTF_OpenFont(fontPath.c_str(), STATUS_FONT_SIZE));
    if (!font)
        throw std::runtime_error("cannot open " + fontPath + ": " + TTF_GetError());
    const SurfacePtr rendered(TTF_RenderUTF8_Blended(font.get(), text.c_str(), STATUS_RED));
    const SurfacePtr onBlack(
        SDL_CreateRGBSurfaceWithFormat(0, rendered->w, rendered->h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(onBlack.get(), nullptr, 0);
    SDL_BlitSurface(rendered.get(), nullptr, onBlack.get(), nullptr);
    return Sprite::fromSurface(onBlack.get(), fontPath);
}

int run(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[1] : "";
    const char* display = std::getenv("DISPLAY");
    XClient x(display ? display : "");
    const WindowId window = std::strtoul(argv[2], nullptr, 0);
    if (command == "close" && argc == 3)
        return x.requestClose(window) ? 0 : 1;
    if (command == "png" && argc == 4) {
        const auto shot = x.capture(window);
        if (!shot)
            throw std::runtime_error("cannot read the window");
        shot->savePng(argv[3]);
        std::cout << shot->width() << 'x' << shot->height() << '\n';
        return 0;
    }
    if (command == "status" && argc >= 5) {
        const auto shot = x.capture(window);
        if (!shot)
            throw std::runtime_error("cannot read the window");
        double best = 0;
        const char* bestFont = nullptr;
        for (int i = 4; i < argc; ++i) {
            const SpriteMatch match =
                matchAt(*shot, statusLine(argv[3], argv[i]), STATUS_LEFT, STATUS_TOP);
            std::cerr << argv[i] << ": " << match.matching << " of " << match.visible
                      << " pixels match\n";
            if (match.share() > best) {
                best = match.share();
                bestFont = argv[i];
            }
        }
        if (best < LEAST_MATCH)
            return 1;
        std::cout << bestFont << '\n';
        return 0;
    }
    std::cerr << "usage: wine_window close|png|status WINDOW ...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "wine_window: " << error.what() << '\n';
        return 1;
    }
}
