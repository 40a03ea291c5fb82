#pragma once

#include "shared/Picture.h"
#include "shared/SdlDeleter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>
#include <string>

// Where the line stands in the window, and its font.
constexpr int STATUS_LEFT = 10;
constexpr int STATUS_TOP = 10;
constexpr const char* STATUS_FONT_FAMILY = "kaiti";
constexpr int STATUS_FONT_SIZE = 18;

// The count of enemy tanks left, in red in the window's corner. Opening the font
// costs a third of a frame, so it is opened once and kept; the picture is
// made again only when the count it shows changes.
class StatusLine {
public:
    // What lies beneath the line where it is drawn. Over the background alone, a
    // new picture is blended onto it once and then copied plainly.
    enum class Beneath { BackgroundOnly, Drawing };

    // Throws GameError when the font cannot be opened or the line not rendered.
    void draw(int enemiesLeft, SDL_Surface* target, Beneath beneath);
    // The status font, chosen for the first text it is asked for.
    TTF_Font& font(const std::string& text);
    // Forgets the font and the picture, as at start.
    void reset() { *this = StatusLine(); }

private:
    std::unique_ptr<TTF_Font, SdlDeleter<TTF_CloseFont>> font_;
    int shownCount_ = -1;
    Picture picture_;
};
