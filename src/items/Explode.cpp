#include "items/Explode.h"

#include "game/MainGame.h"
#include "items/Tank.h"

#include <string>

namespace {

std::array<Picture, 5> loadBlast() {
    std::array<Picture, 5> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = Picture::load("img/blast" + std::to_string(i) + ".gif", MainGame::window);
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
