// make_icon PICTURE SIZE ICON.png: the desktop icon, a GIF picture centred on a
// transparent square canvas, its transparent colour left transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

int fail(const std::string& message) {
    std::fprintf(stderr, "make_icon: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size <= 0)
        return fail("usage: make_icon PICTURE SIZE ICON.png");
    const std::string picturePath = argv[1];
    const std::string iconPath = argv[3];

    Surface picture(IMG_Load(picturePath.c_str()));
    if (!picture)
        return fail("cannot load " + picturePath + ": " + IMG_GetError());
    if (picture->w > size || picture->h > size)
        return fail(picturePath + " is larger than " + std::to_string(size) + " x " +
                    std::to_string(size));

    // A new surface is all zeros, which in ARGB is fully transparent; blitting
    // the picture skips its colour-keyed pixels, so they stay that way.
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        return fail(std::string("cannot make the icon: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    SDL_Rect where{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
    if (SDL_BlitSurface(picture.get(), nullptr, icon.get(), &where) != 0)
        return fail(std::string("cannot draw the picture: ") + SDL_GetError());
    if (IMG_SavePNG(icon.get(), iconPath.c_str()) != 0)
        return fail("cannot write " + iconPath + ": " + IMG_GetError());
    return 0;
}
