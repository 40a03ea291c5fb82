#pragma once

#include "StatusLineArea.h"

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

// Hashes the window's pixels, the status line's area left out (its font differs
// from one machine to the next: the count it shows is recorded as text instead).
// The pixels are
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
