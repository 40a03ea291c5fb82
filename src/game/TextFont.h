#pragma once

#include "shared/FreeWith.h"

#include <SDL_ttf.h>
#include <memory>
#include <string>

constexpr const char* STATUS_FONT_FAMILY = "kaiti";
constexpr int STATUS_FONT_SIZE = 18;

// The font text pictures are made in. Opening it costs a third of a frame, so
// it is opened once, for the first text asked for, and kept.
class TextFont {
public:
    // Throws GameError when the font engine or the font cannot be opened.
    TTF_Font& forText(const std::string& text);
    // Forgets the font, as at start.
    void close() { font_.reset(); }

private:
    std::unique_ptr<TTF_Font, FreeWith<TTF_CloseFont>> font_;
};
