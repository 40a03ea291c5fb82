// make_icon PICTURE SIZE ICON.png: the desktop icon, a GIF picture centred on a
// transparent square canvas, its transparent colour left transparent. The
// picture is pixel art, so it is enlarged by the largest whole factor that fits,
// each pixel becoming a square block.
#include "shared/FreeWith.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "make_icon: %s\n", message.c_str());
    return 1;
}

Uint32& pixel(const SDL_Surface& surface, int x, int y) {
    return static_cast<Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
}

// Draws `picture` centred on `icon`, each pixel as a `factor` x `factor` block;
// both are ARGB8888.
void enlarge(const SDL_Surface& picture, int factor, const SDL_Surface& icon) {
    const int left = (icon.w - picture.w * factor) / 2;
    const int top = (icon.h - picture.h * factor) / 2;
    for (int y = 0; y < picture.h * factor; ++y)
        for (int x = 0; x < picture.w * factor; ++x)
            pixel(icon, left + x, top + y) = pixel(picture, x / factor, y / factor);
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size <= 0)
        return fail("usage: make_icon PICTURE SIZE ICON.png");
    const std::string picturePath = argv[1];
    const std::string iconPath = argv[3];

    SurfacePtr picture(IMG_Load(picturePath.c_str()));
    if (!picture)
        return fail("cannot load " + picturePath + ": " + IMG_GetError());
    const int factor = size / std::max(picture->w, picture->h);
    if (factor == 0)
        return fail(picturePath + " is larger than " + std::to_string(size) + " x " +
                    std::to_string(size));

    // A new surface is all zeros, which in ARGB is fully transparent; blitting
    // the picture skips its colour-keyed pixels, so they stay that way.
    SurfacePtr unscaled(
        SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!unscaled || !icon)
        return fail(std::string("cannot make the icon: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(picture.get(), nullptr, unscaled.get(), nullptr) != 0)
        return fail(std::string("cannot draw the picture: ") + SDL_GetError());
    enlarge(*unscaled, factor, *icon);
    if (IMG_SavePNG(icon.get(), iconPath.c_str()) != 0)
        return fail("cannot write " + iconPath + ": " + IMG_GetError());
    return 0;
}
