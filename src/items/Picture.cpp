#include "items/Picture.h"

#include "game/GameError.h"
#include "game/MainGame.h"
#include "items/GifBlocks.h"

#include <SDL_image.h>
#include <algorithm>
#include <vector>

namespace {

// A pixel value that none of a 32-bit surface's pixels has.
Uint32 unusedPixel(const SDL_Surface* surface) {
    std::vector<Uint32> used;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        used.insert(used.end(), row, row + surface->w);
    }
    std::sort(used.begin(), used.end());
    Uint32 unused = 0;
    for (auto at = used.begin(); at != used.end() && *at <= unused; ++at)
        unused = *at + 1;
    return unused;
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

// SDL_image shows what it could decode of a GIF file that is cut short without
// a word, so the file is also held against what its blocks declare.
Picture Picture::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        throw GameError("cannot load " + path + ": " + IMG_GetError());
    if (gifCutShort(path)) {
        SDL_FreeSurface(loaded);
        throw GameError("cannot load " + path + ": the file ends before its first image does");
    }
    return Picture(toWindowFormat(loaded));
}

Picture Picture::adopt(SDL_Surface* surface) {
    return Picture(surface);
}

void Picture::draw(SDL_Surface* target, int left, int top) const {
    SDL_Rect where{left, top, 0, 0};
    SDL_BlitSurface(surface_.get(), nullptr, target, &where);
}
