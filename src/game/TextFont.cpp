/*
 * Starts the font engine and opens the status font on first use, then hands out that one font.
 */
#include "game/TextFont.h"

#include "platform/FontLookup.h"
#include "shared/GameError.h"

TTF_Font& TextFont::forText(const std::string& text) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw GameError(std::string("cannot start the font engine: ") + TTF_GetError());
    // The font found for the first text serves all later ones until close(), whatever characters
    // they hold.
    if (!font_) {
        const FontFile file = findFont(STATUS_FONT_FAMILY, text);
        font_.reset(TTF_OpenFontIndex(file.path.c_str(), STATUS_FONT_SIZE, file.index));
        if (!font_)
            throw GameError("cannot open the status font " + file.path + ": " + TTF_GetError());
    }
    return *font_;
}
