/*
 * Draws the count of enemy tanks left, rendering its text again only for a new count.
 */
#include "game/StatusLine.h"

#include "game/Constants.h"
#include "game/MainGame.h"

#include <cstdio>

namespace {

constexpr const char* FORMAT = "敌方坦克剩余数量%d";

} // namespace

void StatusLine::draw(int enemiesLeft, SDL_Surface* target) {
    if (enemiesLeft != shownCount_) {
        char text[64];
        std::snprintf(text, sizeof text, FORMAT, enemiesLeft);
        picture_ = MainGame::getTextSurface(text);
        picture_.flattenOnto(*target, BG_COLOR);
        // Set last, so that a render that throws is tried again at the next draw.
        shownCount_ = enemiesLeft;
    }
    picture_.draw(target, STATUS_LEFT, STATUS_TOP);
}
