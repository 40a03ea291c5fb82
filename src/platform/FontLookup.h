#pragma once

#include <string>

// Where a font lives: a file (UTF-8 path) and the face within it.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The font to draw `text` in. Where fonts are installed: the one whose family is
// `family` (in any case); without it, the best installed font that has every
// character of `text`, so the text never shows boxes where a font for it is
// installed. What comes last differs by build: the Debian package and Windows
// take the system's default font, the portable build the font it carries, and
// the browser, with nothing installed to search, always the page's own font.
// An empty path means no font at all was found.
FontFile findFont(const char* family, const std::string& text);
