#pragma once

// A rectangle of whole pixels; y grows downward from the window's top-left corner.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Touching along an edge or at a corner is not overlapping: the shared area
    // must have a positive width and height.
    bool overlaps(const Rect& other) const {
        return left < other.left + other.width && other.left < left + width &&
               top < other.top + other.height && other.top < top + height;
    }
};
