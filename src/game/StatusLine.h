#pragma once

#include "shared/Picture.h"
#include "shared/SdlDeleter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

// Where the line stands in the window.
constexpr int STATUS_LEFT = 10;
constexpr int STATUS_TOP = 10;

// Where the status line's font lives: a file and the face within it.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The installed font whose family is "kaiti" (in any case). Without one, the
// best installed font that has every character of `text`, so the line never
// shows boxes where a CJK font is installed; failing that, fontconfig's default.
// `config` null means the machine's own configuration.
FontFile findStatusFont(const std::string& text, FcConfig* config = nullptr);

// The count of enemy tanks left, in red in the window's corner. Opening the font
// costs a third of a frame, so it is opened once and kept; the picture is
// rendered again only when the count it shows changes.
class StatusLine {
public:
    // Onto the field just cleared, so the line always lands on the background and
    // its letters are blended onto it once, when the count changes. Throws
    // GameError when the font cannot be opened or the line not rendered.
    void draw(int enemiesLeft, SDL_Surface* target);
    // `text` as the line shows it.
    Picture render(const char* text);
    // Forgets the font and the picture, as at start.
    void reset() { *this = StatusLine(); }

private:
    TTF_Font& font(const char* text);

    std::unique_ptr<TTF_Font, SdlDeleter<TTF_CloseFont>> font_;
    int shownCount_ = -1;
    Picture picture_;
};
