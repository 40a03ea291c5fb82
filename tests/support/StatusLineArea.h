#pragma once

#include "Screenshot.h"
#include "game/StatusLine.h"

#include <SDL.h>

// Where the status line is drawn, with room enough for its widest rendering. Its
// pixels come from a system CJK font found through fontconfig, so they differ
// from one machine to the next.
constexpr SDL_Rect STATUS_LINE_AREA = {STATUS_LEFT, STATUS_TOP, 260, 40};

// Whether the status line's red shows in its area: text drawn in a font that
// has its characters.
inline bool showsRedStatusLine(const Screenshot& shot) {
    const SDL_Rect& area = STATUS_LINE_AREA;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Colour colour = shot.at(x, y);
            if (colour.r >= 160 && colour.g <= 60 && colour.b <= 60)
                return true;
        }
    }
    return false;
}
