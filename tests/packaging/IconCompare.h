#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

// What an icon made from a GIF picture must hold, read from the picture's
// palette and colour key rather than through SDL's conversions, which the code
// under test uses: the picture's colours, opaque, with its transparent colour
// and everything around it fully transparent.
struct IconCheck {
    std::string mismatch; // empty when the icon holds the picture
    int transparent = 0;  // pixels of the picture that are transparent
    int opaque = 0;
};

inline std::string hex(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(argb));
    return text;
}

// `pixelAt(x, y)` gives the icon's ARGB pixel; the picture is expected centred
// in the `width` x `height` icon, each of its pixels a `factor` x `factor` block.
template <typename PixelAt>
IconCheck checkIcon(PixelAt pixelAt, int width, int height, SDL_Surface* picture, int factor = 1) {
    IconCheck check;
    const SDL_Palette* palette = picture->format->palette;
    if (picture->format->BitsPerPixel != 8 || !palette) {
        check.mismatch = "the picture was not loaded with a palette";
        return check;
    }
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(picture, &key) == 0;
    const int left = (width - picture->w * factor) / 2;
    const int top = (height - picture->h * factor) / 2;
    const auto inside = [factor](int offset, int length) {
        return offset >= 0 && offset < length * factor;
    };
    for (int y = 0; y < height && check.mismatch.empty(); ++y) {
        for (int x = 0; x < width; ++x) {
            const int px = (x - left) / factor;
            const int py = (y - top) / factor;
            std::uint32_t expected = 0;
            if (inside(x - left, picture->w) && inside(y - top, picture->h)) {
                const Uint8 index =
                    static_cast<const Uint8*>(picture->pixels)[py * picture->pitch + px];
                if (keyed && index == key) {
                    ++check.transparent;
                } else {
                    const SDL_Color colour = palette->colors[index];
                    expected = 0xff000000u | colour.r << 16 | colour.g << 8 | colour.b;
                    ++check.opaque;
                }
            }
            const std::uint32_t actual = pixelAt(x, y);
            // Fully transparent pixels may keep any colour.
            const bool same = expected == 0 ? (actual >> 24) == 0 : actual == expected;
            if (!same) {
                check.mismatch = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") is " + hex(actual) + ", expected " + hex(expected);
                break;
            }
        }
    }
    return check;
}
