#pragma once

// What the game shows and says, as the end-to-end tests expect it.
constexpr int WINDOW_WIDTH = 700;
constexpr int WINDOW_HEIGHT = 500;
constexpr int PLAYER_LEFT = 260;
constexpr int PLAYER_TOP = 300;
constexpr int TANK_SPEED = 5;
constexpr int ENEMY_TOP = 100;
constexpr int ENEMY_MAX_LEFT = 600;
constexpr int WALL_TOP = 180;
constexpr int WALL_SPACING = 130;
constexpr int VISIBLE_WALLS = 6; // the seventh, at 780, lies beyond the window's right edge

constexpr const char* FAREWELL = "Thank you for your playing\n";
constexpr const char* DOWN_ECHO = "按下下键，坦克向下移动\n";
constexpr const char* UP_ECHO = "按下上键，坦克向上移动\n";
