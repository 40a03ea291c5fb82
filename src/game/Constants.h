/*
 * Fixes the battlefield's size in pixels, its clearing colour and text colour.
 */
#pragma once

#include "game/Version.h"

#include <SDL.h>

constexpr int SCREEN_WIDTH = 700;
constexpr int SCREEN_HEIGHT = 500;
constexpr SDL_Color BG_COLOR{0, 0, 0, 255};
constexpr SDL_Color TEXT_COLOR{255, 0, 0, 255};
