#include "items/Explode.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"
#include "items/Tank.h"

namespace {

BlastPictures loadBlast() {
    BlastPictures pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = Picture::load(asset::BLAST[i], MainGame::window);
    return pictures;
}

} // namespace

Explode::Explode(const Tank& tank) : rect(tank.rect), images(loadBlast()), image(&images[0]) {}

void Explode::displayExplode() {
    if (step >= static_cast<int>(images.size())) {
        live = false;
        return;
    }
    image = &images[step];
    image->draw(MainGame::window, rect->left, rect->top);
    step += 1;
}
