/*
 * A tank that starts facing up and is blocked by enemy tanks.
 */
#pragma once

#include "items/Tank.h"

class MyTank : public Tank {
public:
    MyTank(int left, int top);

    /* Call after move(), whose starting position it restores. */
    void hitEnemyTank();
};
