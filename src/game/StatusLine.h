#pragma once

#include "assets/Picture.h"

#include <SDL.h>

// Where the line stands in the window.
constexpr int STATUS_LEFT = 10;
constexpr int STATUS_TOP = 10;

// The count of enemy tanks left, in red in the window's corner. Its picture is
// made again only when the count it shows changes.
class StatusLine {
public:
    // Drawn on the background alone, as the frame's first drawing: a new picture
    // is blended onto the background once and then copied plainly. Throws
    // GameError when the line cannot be rendered.
    void draw(int enemiesLeft, SDL_Surface* target);
    // Forgets the picture, as at start.
    void reset() { *this = StatusLine(); }

private:
    int shownCount_ = -1;
    Picture picture_;
};
