#pragma once

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

// Where the status line is drawn, and room enough for its widest rendering. Its
// pixels come from a system CJK font found through fontconfig, so they differ from
// one machine to the next; they are left out of the pixel hash and the count the
// line shows is recorded as text instead.
constexpr SDL_Rect STATUS_LINE_AREA = {10, 10, 260, 40};

// Hashes the window's pixels, the status line's area left out. The pixels are
// first converted to one fixed 32-bit format, so that neither the window's own
// format nor its row padding reaches the hash.
class PixelHash {
public:
    std::uint64_t of(const SDL_Surface& window);

private:
    std::vector<Uint32> rgb_;
};

// One frame as a line of a golden file: the frame's number, its pixel hash, the
// enemy count the status line shows, and each line the frame wrote to standard
// output, in that order.
std::string frameRecord(int frame, std::uint64_t pixels, int shownCount, const std::string& out);
