#pragma once

#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>

// findFont in a fontconfig configuration of the caller's; null is the machine's own.
FontFile findFont(const char* family, const std::string& text, FcConfig* config);
