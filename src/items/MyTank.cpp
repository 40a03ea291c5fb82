/*
 * Builds the player's tank and takes back its step when it runs into an enemy tank.
 */
#include "items/MyTank.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"
#include "items/EnemyTank.h"

namespace {
constexpr int PLAYER_SPEED = 5;
}

MyTank::MyTank(int left, int top)
    : Tank(left, top, Picture::loadAll(asset::PLAYER_TANK, MainGame::window), Direction::Up,
           PLAYER_SPEED) {}

void MyTank::hitEnemyTank() {
    // After a stay() the remaining enemies are tested against the restored position.
    for (const auto& enemy : MainGame::enemyTankList)
        if (rect->overlaps(*enemy->rect))
            stay();
}
