#include "platform/GameFolder.h"
#include "platform/linux/FontconfigLookup.h"

// The portable build cannot count on a font with the status line's characters:
// after the system's own it takes the one it carries, cut to just those
// characters at build time (cmake/StatusFont.cmake), from beside the program
// whatever the working folder is.
FontFile findFont(const char* family, const std::string& text) {
    if (auto installed = findInstalledFont(family, text, nullptr))
        return *installed;
    return {ownFolder() + PORTABLE_FONT_PATH, 0, PORTABLE_FONT_FAMILY};
}
