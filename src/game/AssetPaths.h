#pragma once

#include <array>

// Every picture and sound the game loads, each named here once. The build
// installs, the generator's test compares, the checker reads and the tests
// write exactly the quoted paths into img/ of this file, which cmake/Assets.cmake
// reads from it: nothing else here may be quoted so.
namespace asset {

// Indexed by indexOf(Direction): up, down, left, right.
using DirectionPaths = std::array<const char*, 4>;

constexpr DirectionPaths PLAYER_TANK = {
    "img/p1tankU.gif",
    "img/p1tankD.gif",
    "img/p1tankL.gif",
    "img/p1tankR.gif",
};
constexpr DirectionPaths ENEMY_TANK = {
    "img/enemy1U.gif",
    "img/enemy1D.gif",
    "img/enemy1L.gif",
    "img/enemy1R.gif",
};
constexpr const char* SHELL = "img/enemymissile.gif";
constexpr const char* WALL = "img/steels.gif";
// The explosion's pictures, in the order they are shown.
constexpr std::array<const char*, 5> BLAST = {
    "img/blast0.gif", "img/blast1.gif", "img/blast2.gif", "img/blast3.gif", "img/blast4.gif",
};
constexpr const char* START_SOUND = "img/start.wav";
constexpr const char* FIRE_SOUND = "img/fire.wav";
constexpr const char* HIT_SOUND = "img/hit.wav";

} // namespace asset
