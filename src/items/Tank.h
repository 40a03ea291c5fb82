#pragma once

#include "items/BaseItem.h"
#include "shared/Direction.h"

#include <array>
#include <memory>

class Bullet;

using DirectionPictures = std::array<Picture, 4>; // indexed by indexOf(Direction)

class Tank : public BaseItem {
public:
    // The rectangle's size comes from the picture for `direction` and never
    // changes, however the tank turns.
    Tank(int left, int top, DirectionPictures pictures, Direction direction, int speed);

    void move();
    void stay();
    void hitWalls();
    virtual std::unique_ptr<Bullet> shot();
    void diaplayTank();

    DirectionPictures images;
    Direction direction;
    int speed;
    bool stop = true;
    int oldLeft;
    int oldTop;
};
