/*
 * Puts tanks, walls and shells straight into MainGame's state, or hands a shell to the caller,
 * with position and heading set by hand. The place functions give ownership to MainGame and return
 * a reference, good until that item is removed or replaced.
 */
#include "BattleSetup.h"

#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"

namespace battle {

MyTank& placePlayer(int left, int top, Direction direction, Motion motion) {
    // Replacing the player destroys the earlier tank, so references from a previous call end here.
    MainGame::my_tank = std::make_unique<MyTank>(left, top);
    MainGame::my_tank->direction = direction;
    MainGame::my_tank->stop = motion == Motion::Standing;
    return *MainGame::my_tank;
}

EnemyTank& placeEnemy(int left, int top, int speed, std::optional<Direction> direction) {
    // The list holds pointers, so its growth moves no tank and earlier references stay good.
    MainGame::enemyTankList.push_back(std::make_unique<EnemyTank>(left, top, speed));
    EnemyTank& enemy = *MainGame::enemyTankList.back();
    if (direction)
        enemy.direction = *direction;
    return enemy;
}

Wall& placeWall(int left, int top, int hp) {
    MainGame::WallList.push_back(std::make_unique<Wall>(left, top));
    MainGame::WallList.back()->hp = hp;
    return *MainGame::WallList.back();
}

std::unique_ptr<Bullet> makeBullet(const Tank& from, int left, int top, Direction direction) {
    auto bullet = std::make_unique<Bullet>(from);
    bullet->rect->left = left;
    bullet->rect->top = top;
    bullet->direction = direction;
    return bullet;
}

std::unique_ptr<Bullet> makeBullet(int left, int top, Direction direction) {
    // The temporary tank lives until the whole call returns, long enough for the shell to be built
    // from it.
    return makeBullet(MyTank(0, 0), left, top, direction);
}

Bullet& placeBullet(std::vector<std::unique_ptr<Bullet>>& list, const Tank& from, int left, int top,
                    Direction direction) {
    list.push_back(makeBullet(from, left, top, direction));
    return *list.back();
}

} // namespace battle
