// The game's frame loop with nothing in it: a 700 x 500 window cleared, drained
// and presented every 20 ms, the yardstick for the game's whole-process figures.
//   --first-frame  exit right after the first present
//   --game-fill    clear with the game's fill instead of SDL_FillRect
#include "BareFrame.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace {

constexpr int WIDTH = 700;
constexpr int HEIGHT = 500;
constexpr Uint32 FRAME_DELAY_MS = 20;

bool hasOption(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool firstFrameOnly = hasOption(argc, argv, "--first-frame");
    const BareClear clear =
        hasOption(argc, argv, "--game-fill") ? BareClear::GameFill : BareClear::Sdl;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot initialise the display: %s\n", SDL_GetError());
        return 1;
    }
    // The same framebuffer default as the game, which the environment overrides:
    // X11's plain one on X11, SDL's own elsewhere.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    do
        SDL_Delay(FRAME_DELAY_MS);
    while (bareFrame(window, surface, clear) && !firstFrameOnly);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
