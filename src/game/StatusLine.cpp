#include "game/StatusLine.h"

#include "game/Constants.h"
#include "game/MainGame.h"
#include "platform/FontLookup.h"
#include "shared/GameError.h"

#include <cstdio>

namespace {

constexpr const char* FORMAT = "敌方坦克剩余数量%d";

} // namespace

void StatusLine::draw(int enemiesLeft, SDL_Surface* target, Beneath beneath) {
    if (enemiesLeft != shownCount_) {
        char text[64];
        std::snprintf(text, sizeof text, FORMAT, enemiesLeft);
        picture_ = MainGame::getTextSurface(text);
        if (beneath == Beneath::BackgroundOnly)
            picture_.flattenOnto(*target, BG_COLOR);
        shownCount_ = enemiesLeft;
    }
    picture_.draw(target, STATUS_LEFT, STATUS_TOP);
}

TTF_Font& StatusLine::font(const std::string& text) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw GameError(std::string("cannot start the font engine: ") + TTF_GetError());
    if (!font_) {
        const FontFile file = findFont(STATUS_FONT_FAMILY, text);
        font_.reset(TTF_OpenFontIndex(file.path.c_str(), STATUS_FONT_SIZE, file.index));
        if (!font_)
            throw GameError("cannot open the status font " + file.path + ": " + TTF_GetError());
    }
    return *font_;
}
