#pragma once

#include "assets/Picture.h"
#include "game/AssetPaths.h"
#include "shared/Rect.h"

#include <array>
#include <memory>

class Tank;

// One for each of the explosion's pictures.
using BlastPictures = std::array<Picture, asset::BLAST.size()>;

class Explode {
public:
    explicit Explode(const Tank& tank);

    void displayExplode();

    // The tank's own rectangle, not a copy: the blast follows the tank's last
    // moves and outlives it.
    std::shared_ptr<Rect> rect;
    int step = 0;
    BlastPictures images;
    const Picture* image;
    bool live = true;
};
