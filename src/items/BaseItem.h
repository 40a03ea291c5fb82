#pragma once

#include "assets/Picture.h"
#include "shared/Rect.h"

#include <memory>

// What every drawable item has. Items live in their lists by pointer and never
// move, so `image` can point at a picture the item itself owns.
struct BaseItem {
    BaseItem() = default;
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;
    virtual ~BaseItem() = default;

    const Picture* image = nullptr;
    // Shared: an explosion keeps drawing at its tank's rectangle, following its
    // last moves, after the tank itself is gone.
    std::shared_ptr<Rect> rect;
    bool live = true;
};
