#pragma once

#include "shared/Direction.h"

#include <memory>
#include <optional>
#include <vector>

class Bullet;
class EnemyTank;
class MyTank;
class Tank;
class Wall;

// Items put exactly where a test or a measured frame wants them, without the
// cues and echo lines that making them the game's way gives.
namespace battle {

// A new player's tank stands still until a key drives it.
enum class Motion { Standing, Driving };

MyTank& placePlayer(int left, int top, Direction direction = Direction::Up,
                    Motion motion = Motion::Standing);
// Without a direction, the enemy keeps the one it drew at random, as the game's own do.
EnemyTank& placeEnemy(int left, int top, int speed,
                      std::optional<Direction> direction = std::nullopt);
Wall& placeWall(int left, int top, int hp = 3);
// A shell fired by `from`, moved so its rectangle's top-left corner is (left, top).
std::unique_ptr<Bullet> makeBullet(const Tank& from, int left, int top, Direction direction);
// The same from a tank made for the shot alone: a shooter only sets where a
// shell starts and where it heads, and both are overwritten here.
std::unique_ptr<Bullet> makeBullet(int left, int top, Direction direction = Direction::Up);
Bullet& placeBullet(std::vector<std::unique_ptr<Bullet>>& list, const Tank& from, int left, int top,
                    Direction direction);

} // namespace battle
