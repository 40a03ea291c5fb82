#include "items/Picture.h"

#include "game/GameError.h"
#include "game/MainGame.h"
#include "items/GifBlocks.h"

#include <SDL_image.h>
#include <algorithm>
#include <vector>

namespace {

// A pixel value that none of a 32-bit surface's pixels has. Among n pixels one
// of the values 0 to n is always free, so only those are marked: linear in the
// pixels, an eighth of a byte each.
Uint32 unusedPixel(const SDL_Surface* surface) {
    const std::size_t count = std::size_t(surface->w) * surface->h;
    std::vector<bool> used(count + 1);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < surface->w; ++x)
            if (row[x] <= count)
                used[row[x]] = true;
    }
    return static_cast<Uint32>(std::find(used.begin(), used.end(), false) - used.begin());
}

// SDL run-length encodes only pictures with holes; an opaque one would take its
// plain copy, whose non-temporal stores of part cache lines make a 60 x 60 wall
// cost as much as clearing a fifth of the window. A key that matches no pixel
// gets it the run-length blit and leaves every pixel drawn.
void keyOpaque(SDL_Surface* surface) {
    if (SDL_HasColorKey(surface) || surface->format->BytesPerPixel != 4)
        return;
    SDL_SetColorKey(surface, SDL_TRUE, unusedPixel(surface));
}

// SDL encodes a picture for its blit on the first blit onto the window, which
// allocates; a blit of no pixels does it at load, so that a frame that turns a
// tank the new way or shows a shell does not.
void encodeNow(SDL_Surface* surface) {
    SDL_Rect nothing{0, 0, 0, 0};
    SDL_LowerBlit(surface, &nothing, MainGame::window, &nothing);
}

// Blits between surfaces of the window's own format, run-length encoded where a
// colour key or alpha leaves holes, are several times faster than converting
// palette pixels on every draw. The pixels drawn are the same.
SDL_Surface* toWindowFormat(SDL_Surface* loaded) {
    if (!MainGame::window)
        return loaded;
    SDL_Surface* converted = SDL_ConvertSurface(loaded, MainGame::window->format, 0);
    if (!converted)
        return loaded;
    SDL_FreeSurface(loaded);
    keyOpaque(converted);
    SDL_SetSurfaceRLE(converted, 1);
    encodeNow(converted);
    return converted;
}

} // namespace

// The file's own blocks and codes are checked first: SDL_image shows a GIF
// that is cut short without a word, and mishandles some damaged ones.
Picture Picture::load(const std::string& path) {
    if (const char* fault = gifFault(path))
        throw GameError("cannot load " + path + ": " + fault);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        throw GameError("cannot load " + path + ": " + IMG_GetError());
    return Picture(toWindowFormat(loaded));
}

Picture Picture::adopt(SDL_Surface* surface) {
    return Picture(surface);
}

void Picture::draw(SDL_Surface* target, int left, int top) const {
    SDL_Rect where{left, top, 0, 0};
    SDL_BlitSurface(surface_.get(), nullptr, target, &where);
}
