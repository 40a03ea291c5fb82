#include "items/Picture.h"

#include "game/GameError.h"
#include "game/MainGame.h"
#include "items/GifBlocks.h"

#include <SDL_image.h>

namespace {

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
    SDL_SetSurfaceRLE(converted, 1);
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
