/*
 * Moves, blocks, draws and fires for the tanks. move() saves the position before it steps, and the
 * collision checks call stay() to return there, so they belong after move() and before the next
 * one.
 */
#include "items/Tank.h"

#include "game/Constants.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/Wall.h"

Tank::Tank(int left, int top, DirectionPictures pictures, Direction direction, int speed)
    : images(std::move(pictures)), direction(direction), speed(speed), oldLeft(left), oldTop(top) {
    const Picture& facing = images[indexOf(direction)];
    image = &facing;
    rect = std::make_shared<Rect>(Rect{left, top, facing.width(), facing.height()});
}

// The edge test comes before the step, so a tank can pass an edge by up to
// speed - 1 pixels, and then goes no further that way.
void Tank::move() {
    // Saved even when an edge then prevents the step, so that a following stay() leaves the tank
    // where it is.
    oldLeft = rect->left;
    oldTop = rect->top;
    switch (direction) {
    case Direction::Left:
        // At speed 5 a tank at left 3 still steps, to -2, and then goes no further left.
        if (rect->left > 0)
            rect->left -= speed;
        break;
    case Direction::Right:
        if (rect->left < SCREEN_WIDTH - rect->width)
            rect->left += speed;
        break;
    case Direction::Down:
        if (rect->top < SCREEN_HEIGHT - rect->height)
            rect->top += speed;
        break;
    case Direction::Up:
        if (rect->top > 0)
            rect->top -= speed;
        break;
    }
}

// Goes back one move() at most; calling it again changes nothing.
void Tank::stay() {
    rect->left = oldLeft;
    rect->top = oldTop;
}

void Tank::hitWalls() {
    for (const auto& wall : MainGame::WallList)
        if (rect->overlaps(*wall->rect))
            stay();
}

std::unique_ptr<Bullet> Tank::shot() {
    return std::make_unique<Bullet>(*this);
}

void Tank::diaplayTank() {
    // Chosen at each draw, because a turn changes only `direction`.
    image = &images[indexOf(direction)];
    image->draw(MainGame::window, rect->left, rect->top);
}
