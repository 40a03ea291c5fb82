#include "shared/Picture.h"

#include "formats/GifBlocks.h"
#include "shared/AssetBytes.h"
#include "shared/GameError.h"

#include <SDL_image.h>
#include <algorithm>
#include <vector>

namespace {

// A pixel value of `format` that no entry of `palette` but `except` maps to, so
// that a colour key on it matches those entries' pixels and no other. At most 256
// entries rule out as many values.
Uint32 unusedPixel(const SDL_Palette& palette, int except, const SDL_PixelFormat& format) {
    std::vector<Uint32> used;
    for (int i = 0; i < palette.ncolors; ++i)
        if (i != except) {
            const SDL_Color& colour = palette.colors[i];
            used.push_back(SDL_MapRGB(&format, colour.r, colour.g, colour.b));
        }
    std::sort(used.begin(), used.end());
    Uint32 unused = 0;
    for (auto at = used.begin(); at != used.end() && *at <= unused; ++at)
        unused = *at + 1;
    return unused;
}

// A converted picture is keyed by colour: drawn entries that share the
// transparent entry's colour would vanish with it. The transparent entry gets a
// colour of its own first.
void keepTransparencyToItsEntry(SDL_Surface* loaded, SDL_Palette& palette,
                                const SDL_PixelFormat& target) {
    Uint32 key = 0;
    if (SDL_GetColorKey(loaded, &key) != 0 || key >= Uint32(palette.ncolors))
        return;
    SDL_Color own{};
    SDL_GetRGB(unusedPixel(palette, int(key), target), &target, &own.r, &own.g, &own.b);
    own.a = palette.colors[key].a;
    SDL_SetPaletteColors(&palette, &own, int(key), 1);
}

// SDL run-length encodes only pictures with holes; an opaque one would take its
// plain copy, whose non-temporal stores of part cache lines make a 60 x 60 wall
// cost as much as clearing a fifth of the window. A key that no palette entry
// maps to gets it the run-length blit and leaves every pixel drawn.
void keyOpaque(const SDL_Palette& palette, SDL_Surface* converted) {
    if (SDL_HasColorKey(converted) || converted->format->BytesPerPixel != 4)
        return;
    SDL_SetColorKey(converted, SDL_TRUE, unusedPixel(palette, -1, *converted->format));
}

// SDL encodes a picture for its blit on the first blit onto its target, which
// allocates; a blit of no pixels does it at load, so that a frame that turns a
// tank the new way or shows a shell does not.
void encodeNow(SDL_Surface* surface, SDL_Surface* target) {
    SDL_Rect nothing{0, 0, 0, 0};
    SDL_LowerBlit(surface, &nothing, target, &nothing);
}

// Blits between surfaces of the window's own format, run-length encoded where a
// colour key or alpha leaves holes, are several times faster than converting
// palette pixels on every draw. The pixels drawn are the same.
SurfacePtr toTargetFormat(SurfacePtr loaded, SDL_Surface* target) {
    if (!target)
        return loaded;
    SDL_Palette* palette = loaded->format->palette;
    if (palette)
        keepTransparencyToItsEntry(loaded.get(), *palette, *target->format);
    SurfacePtr converted(SDL_ConvertSurface(loaded.get(), target->format, 0));
    if (!converted)
        return loaded;
    if (palette)
        keyOpaque(*palette, converted.get());
    SDL_SetSurfaceRLE(converted.get(), 1);
    encodeNow(converted.get(), target);
    return converted;
}

} // namespace

Picture Picture::load(const std::string& path, SDL_Surface* target) {
    return decode(path, assetBytes(path), target);
}

// The file's own blocks and codes are checked first: SDL_image shows a GIF
// that is cut short without a word, and mishandles some damaged ones.
Picture Picture::decode(const std::string& path, const std::string& bytes, SDL_Surface* target) {
    if (const char* fault = gifFault(bytes))
        throw GameError("cannot load " + path + ": " + fault);
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
    if (!loaded)
        throw GameError("cannot load " + path + ": " + IMG_GetError());
    return Picture(toTargetFormat(std::move(loaded), target));
}

Picture Picture::adopt(SDL_Surface* surface) {
    return Picture(SurfacePtr(surface));
}

void Picture::draw(SDL_Surface* target, int left, int top) const {
    SDL_Rect where{left, top, 0, 0};
    SDL_BlitSurface(surface_.get(), nullptr, target, &where);
}
