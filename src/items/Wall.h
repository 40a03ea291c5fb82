#pragma once

#include "items/BaseItem.h"

class Wall : public BaseItem {
public:
    Wall(int left, int top);

    void displayWall();

    Picture picture;
    // Signed: hits after the wall's destruction in the same pass take it below 0.
    int hp = 3;
};
