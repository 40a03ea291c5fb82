#include "platform/FontLookup.h"

// A browser has no installed fonts to search: the page's data holds the one
// font the game draws with, a subset of a free CJK font made at build time with
// just the status line's characters (cmake/Web.cmake), so it is the answer
// whatever the family asked for.
FontFile findFont(const char*, const std::string&) {
    return {WEB_FONT_PATH, 0, WEB_FONT_FAMILY};
}
