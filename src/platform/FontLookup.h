#pragma once

#include <string>

// Where a font lives: a file (UTF-8 path) and the face within it.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The installed font whose family is `family` (in any case). Without one, the
// best installed font that has every character of `text`, so the text never
// shows boxes where a font for it is installed; failing that, the system's
// default.
FontFile findFont(const char* family, const std::string& text);
