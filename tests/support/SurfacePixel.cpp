/*
 * Finds a pixel's address from the surface's pitch and reads its raw value with the load that fits
 * the format's width.
 */
#include "SurfacePixel.h"

#include <cstring>

namespace {

template <typename Value> Uint32 readAs(const Uint8* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

Uint32 rawPixel(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    // The pitch counts bytes and may include padding: with pitch 16 and 3-byte pixels, (2, 1) lies
    // at byte 22.
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    switch (bytes) {
    case 1:
        return *at;
    case 2:
        return readAs<Uint16>(at);
    case 3:
        // Three bytes, the most significant first on a big-endian machine.
        return SDL_BYTEORDER == SDL_BIG_ENDIAN ? Uint32{at[0]} << 16 | Uint32{at[1]} << 8 | at[2]
                                               : Uint32{at[2]} << 16 | Uint32{at[1]} << 8 | at[0];
    default:
        return readAs<Uint32>(at);
    }
}
