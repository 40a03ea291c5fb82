#pragma once

#include <algorithm>

// A rectangle of whole pixels; y grows downward from the window's top-left corner.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Touching along an edge or at a corner is not overlapping: the shared area
    // must have a positive width and height.
    bool overlaps(const Rect& other) const {
        const int sharedWidth =
            std::min(left + width, other.left + other.width) - std::max(left, other.left);
        const int sharedHeight =
            std::min(top + height, other.top + other.height) - std::max(top, other.top);
        return sharedWidth > 0 && sharedHeight > 0;
    }
};
