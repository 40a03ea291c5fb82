/*
 * Builds a wall that collides over its picture's whole area, and draws it there.
 */
#include "items/Wall.h"

#include "game/AssetPaths.h"
#include "game/MainGame.h"

Wall::Wall(int left, int top) : picture(Picture::load(asset::WALL, MainGame::window)) {
    image = &picture;
    rect = std::make_shared<Rect>(Rect{left, top, picture.width(), picture.height()});
}

void Wall::displayWall() {
    image->draw(MainGame::window, rect->left, rect->top);
}
