#pragma once

#include "game/Constants.h"

// Where the battle starts: the first place of every item, and the range the
// enemy tanks' places and speeds are drawn from.
constexpr int PLAYER_START_LEFT = 260;
constexpr int PLAYER_START_TOP = 300;
constexpr int ENEMY_TOP = 100;
constexpr int ENEMY_MAX_LEFT = 600;
constexpr int ENEMY_MAX_SPEED = 5;
constexpr int WALL_COUNT = 7;
constexpr int WALL_SPACING = 130;
constexpr int WALL_TOP = 180;
// The walls that start inside the window; the others stand unseen beyond its right edge.
constexpr int VISIBLE_WALLS = (SCREEN_WIDTH + WALL_SPACING - 1) / WALL_SPACING;
