/*
 * Reduces a frame to text that can be stored and compared. The window is converted whole into
 * rgb_, a buffer reused from call to call, and one running hash then goes through its rows from
 * top to bottom, stepping round STATUS_LINE_AREA. frameRecord takes the finished hash as a plain
 * number and puts the frame's other facts around it.
 */
#include "FrameRecord.h"

#include "TextLines.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;
constexpr Uint32 RGB_BITS = 0x00ffffff;

// FNV-1a with one step per pixel, over the pixel's 0xRRGGBB value.
std::uint64_t hashSpan(std::uint64_t hash, const Uint32* first, const Uint32* last) {
    for (const Uint32* pixel = first; pixel != last; ++pixel)
        hash = (hash ^ (*pixel & RGB_BITS)) * FNV_PRIME;
    return hash;
}

} // namespace

std::uint64_t PixelHash::of(const SDL_Surface& window) {
    rgb_.resize(static_cast<std::size_t>(window.w) * window.h);
    if (SDL_ConvertPixels(window.w, window.h, window.format->format, window.pixels, window.pitch,
                          SDL_PIXELFORMAT_ARGB8888, rgb_.data(), window.w * 4) != 0)
        throw std::runtime_error(std::string("cannot convert the window's pixels: ") +
                                 SDL_GetError());
    const SDL_Rect& skipped = STATUS_LINE_AREA;
    std::uint64_t hash = FNV_OFFSET;
    for (int y = 0; y < window.h; ++y) {
        const Uint32* row = rgb_.data() + static_cast<std::size_t>(y) * window.w;
        if (y < skipped.y || y >= skipped.y + skipped.h) {
            hash = hashSpan(hash, row, row + window.w);
            continue;
        }
        // The area must end within the row, because hashSpan stops only where its two pointers
        // meet.
        hash = hashSpan(hash, row, row + skipped.x);
        hash = hashSpan(hash, row + skipped.x + skipped.w, row + window.w);
    }
    return hash;
}

std::string frameRecord(int frame, std::uint64_t pixels, int shownCount, const std::string& out) {
    char head[64];
    // The hash is padded to 16 digits; with two ints of up to 11 characters and two spaces, the
    // head needs 40 at most.
    std::snprintf(head, sizeof head, "%d %016" PRIx64 " %d", frame, pixels, shownCount);
    std::string record = head;
    for (const std::string& line : linesOf(out))
        record += " | " + line;
    return record;
}
