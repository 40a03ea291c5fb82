#pragma once

#include "game/StatusLine.h"

#include <SDL.h>

// Where the status line is drawn, with room enough for its widest rendering. Its
// pixels come from a system CJK font found through fontconfig, so they differ
// from one machine to the next.
constexpr SDL_Rect STATUS_LINE_AREA = {STATUS_LEFT, STATUS_TOP, 260, 40};
