#pragma once

#include "items/BaseItem.h"
#include "shared/Direction.h"

class Tank;

class Bullet : public BaseItem {
public:
    // Placed just outside the side the tank faces, centred on it.
    explicit Bullet(const Tank& tank);

    void move();
    void display();
    void hitEnemyTank();
    void hitPlayerTank();
    void hitWalls();

    Picture picture;
    Direction direction;
    int speed = 6;
};
