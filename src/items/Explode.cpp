/*
 * Plays a tank's explosion, one picture per call, at the tank's shared rectangle.
 */
#include "items/Explode.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"
#include "items/Tank.h"

Explode::Explode(const Tank& tank)
    : rect(tank.rect), images(Picture::loadAll(asset::BLAST, MainGame::window)), image(&images[0]) {
}

void Explode::displayExplode() {
    // With n pictures, calls 1 to n draw and the next one only clears `live`.
    if (step >= static_cast<int>(images.size())) {
        live = false;
        return;
    }
    image = &images[step];
    image->draw(MainGame::window, rect->left, rect->top);
    step += 1;
}
