#include "items/EnemyTank.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/MyTank.h"
#include "shared/Random.h"

namespace {
constexpr int FIRE_CHANCE = 15; // in FIRE_DRAWS, per live tank per frame
constexpr int FIRE_DRAWS = 1000;
} // namespace

EnemyTank::EnemyTank(int left, int top, int speed)
    : EnemyTank(left, top, speed, Picture::loadAll(asset::ENEMY_TANK, MainGame::window)) {}

EnemyTank::EnemyTank(int left, int top, int speed, DirectionPictures pictures)
    : Tank(left, top, std::move(pictures), randDirection(), speed) {}

Direction EnemyTank::randDirection() {
    switch (Random::between(1, 4)) {
    case 1:
        return Direction::Up;
    case 2:
        return Direction::Down;
    case 3:
        return Direction::Left;
    default:
        return Direction::Right;
    }
}

// Blocked steps count down like any other: the tank wanders by the clock, not
// by the distance it gets.
void EnemyTank::randMove() {
    if (step < 0) {
        direction = randDirection();
        step = WANDER_STEPS;
        return;
    }
    move();
    step -= 1;
}

void EnemyTank::hitMyTank() {
    if (MainGame::my_tank && rect->overlaps(*MainGame::my_tank->rect))
        stay();
}

std::unique_ptr<Bullet> EnemyTank::shot() {
    if (Random::between(1, FIRE_DRAWS) <= FIRE_CHANCE)
        return std::make_unique<Bullet>(*this);
    return nullptr;
}
