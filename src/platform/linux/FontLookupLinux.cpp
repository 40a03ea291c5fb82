#include "platform/linux/FontconfigLookup.h"

// A Debian install can count on its fonts: without a match, the system's default.
FontFile findFont(const char* family, const std::string& text) {
    return findFont(family, text, nullptr);
}
