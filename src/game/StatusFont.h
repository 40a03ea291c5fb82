#pragma once

#include <fontconfig/fontconfig.h>
#include <string>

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
