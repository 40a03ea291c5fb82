#include "platform/Upscale.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int SMALLEST_SCALE = 2;

// A scale known at compile time lets the compiler unroll the widening into
// plain stores; the common scales get their own copy.
template <int Scale> void widen(const Uint32* in, int width, Uint32* out) {
    for (int x = 0; x < width; ++x, out += Scale)
        for (int copy = 0; copy < Scale; ++copy)
            out[copy] = in[x];
}

void widen(const Uint32* in, int width, Uint32* out, int scale) {
    switch (scale) {
    case 2:
        return widen<2>(in, width, out);
    case 3:
        return widen<3>(in, width, out);
    case 4:
        return widen<4>(in, width, out);
    default:
        for (int x = 0; x < width; ++x, out += scale)
            std::fill_n(out, scale, in[x]);
    }
}

// Each source row is widened once into the first of its block's rows, which is
// then copied to the others: a frame writes every window pixel once and reads
// the field once, and needs no buffer of its own.
void scale32(const SDL_Surface* from, SDL_Surface* to, const Placement& at) {
    const std::size_t rowBytes = static_cast<std::size_t>(from->w) * at.scale * 4;
    auto* target = static_cast<Uint8*>(to->pixels) + static_cast<std::size_t>(at.top) * to->pitch +
                   static_cast<std::size_t>(at.left) * 4;
    for (int y = 0; y < from->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                         static_cast<std::size_t>(y) * from->pitch);
        widen(in, from->w, reinterpret_cast<Uint32*>(target), at.scale);
        for (int copy = 1; copy < at.scale; ++copy)
            std::memcpy(target + static_cast<std::size_t>(copy) * to->pitch, target, rowBytes);
        target += static_cast<std::size_t>(at.scale) * to->pitch;
    }
}

} // namespace

Placement placeField(int windowWidth, int windowHeight, int fieldWidth, int fieldHeight) {
    const int fits = std::min(windowWidth / fieldWidth, windowHeight / fieldHeight);
    const int scale = fits >= SMALLEST_SCALE ? fits : 1;
    return {scale, (windowWidth - fieldWidth * scale) / 2,
            (windowHeight - fieldHeight * scale) / 2};
}

void copyPlaced(SDL_Surface* from, SDL_Surface* to, const Placement& at) {
    SDL_Rect placed{at.left, at.top, from->w * at.scale, from->h * at.scale};
    if (at.scale == 1)
        SDL_BlitSurface(from, nullptr, to, &placed);
    else if (from->format->format == to->format->format && to->format->BytesPerPixel == 4)
        scale32(from, to, at);
    else
        SDL_BlitScaled(from, nullptr, to, &placed);
}
