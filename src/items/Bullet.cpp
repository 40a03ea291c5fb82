#include "items/Bullet.h"

#include "game/AssetPaths.h"
#include "game/Constants.h"
#include "game/MainGame.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "sound/Music.h"

namespace {

// The exact start is a tank's middle less half the bullet, which can end in a
// half. Halving the doubled sum with C++'s integer division drops that half
// toward zero, also for a tank past the left or top edge.
int centred(int tankStart, int tankSize, int bulletSize) {
    return (2 * tankStart + tankSize - bulletSize) / 2;
}

Rect startRect(const Rect& tank, Direction direction, int width, int height) {
    switch (direction) {
    case Direction::Up:
        return {centred(tank.left, tank.width, width), tank.top - height, width, height};
    case Direction::Down:
        return {centred(tank.left, tank.width, width), tank.top + tank.height, width, height};
    case Direction::Left:
        return {tank.left - width, centred(tank.top, tank.height, height), width, height};
    case Direction::Right:
        return {tank.left + tank.width, centred(tank.top, tank.height, height), width, height};
    }
    return {};
}

void hitCue() {
    Music(asset::HIT_SOUND).play();
}

} // namespace

Bullet::Bullet(const Tank& tank)
    : picture(Picture::load(asset::SHELL, MainGame::window)), direction(tank.direction) {
    image = &picture;
    rect =
        std::make_shared<Rect>(startRect(*tank.rect, direction, picture.width(), picture.height()));
}

// A bullet flies on until it lies wholly beyond the edge it heads for, and dies
// at its next move.
void Bullet::move() {
    if (direction == Direction::Up && rect->top > -rect->height)
        rect->top -= speed;
    else if (direction == Direction::Down && rect->top < SCREEN_HEIGHT)
        rect->top += speed;
    else if (direction == Direction::Left && rect->left > -rect->width)
        rect->left -= speed;
    else if (direction == Direction::Right && rect->left < SCREEN_WIDTH)
        rect->left += speed;
    else
        live = false;
}

void Bullet::display() {
    image->draw(MainGame::window, rect->left, rect->top);
}

// Walks every enemy tank, dead ones too: one bullet destroys all it overlaps, and
// hits again a tank destroyed earlier in this pass.
void Bullet::hitEnemyTank() {
    for (const auto& enemy : MainGame::enemyTankList) {
        if (!rect->overlaps(*enemy->rect))
            continue;
        MainGame::ExplodeList.push_back(std::make_unique<Explode>(*enemy));
        live = false;
        enemy->live = false;
        hitCue();
    }
}

void Bullet::hitPlayerTank() {
    MyTank& player = *MainGame::my_tank;
    if (!rect->overlaps(*player.rect))
        return;
    MainGame::ExplodeList.push_back(std::make_unique<Explode>(player));
    live = false;
    player.live = false;
}

void Bullet::hitWalls() {
    for (const auto& wall : MainGame::WallList) {
        if (!rect->overlaps(*wall->rect))
            continue;
        live = false;
        wall->hp -= 1;
        if (wall->hp <= 0)
            wall->live = false;
        hitCue();
    }
}
