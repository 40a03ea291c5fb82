#pragma once

#include "shared/FreeWith.h"

#include <SDL.h>
#include <memory>

// Shows the battlefield in a window that has more pixels than points (a HiDPI
// Wayland output). SDL 2.26 gives such a window a surface of its points and
// stretches it to the pixels itself, so the integer scale would be chosen for the
// points; SDL's renderer reaches the real pixels, and scales the field into them
// in whole-number square blocks, centred on the border colour.
class PixelView {
public:
    // Throws GameError.
    PixelView(SDL_Window* window, const SDL_Surface* field, SDL_Color border);

    // A frame SDL fails to show is dropped; the next is tried afresh.
    void show(const SDL_Surface* field);

    // Whether the window needs one: SDL's window surface cannot be used beside it.
    static bool wanted(SDL_Window* window);

private:
    std::unique_ptr<SDL_Renderer, FreeWith<SDL_DestroyRenderer>> renderer_;
    std::unique_ptr<SDL_Texture, FreeWith<SDL_DestroyTexture>> texture_;
    SDL_Color border_;
};
