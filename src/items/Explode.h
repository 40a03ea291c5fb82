#pragma once

#include "shared/Picture.h"
#include "shared/Rect.h"

#include <array>
#include <memory>

class Tank;

class Explode {
public:
    explicit Explode(const Tank& tank);

    void displayExplode();

    // The tank's own rectangle, not a copy: the blast follows the tank's last
    // moves and outlives it.
    std::shared_ptr<Rect> rect;
    int step = 0;
    std::array<Picture, 5> images;
    const Picture* image;
    bool live = true;
};
