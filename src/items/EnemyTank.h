#pragma once

#include "items/Tank.h"

class EnemyTank : public Tank {
public:
    EnemyTank(int left, int top, int speed);

    static Direction randDirection();
    void randMove();
    void hitMyTank();
    std::unique_ptr<Bullet> shot() override;

    // Steps left before the tank draws a new direction.
    static constexpr int WANDER_STEPS = 20;
    int step = WANDER_STEPS;

private:
    // Separate so that the pictures are loaded before the direction is drawn.
    EnemyTank(int left, int top, int speed, DirectionPictures pictures);
};
