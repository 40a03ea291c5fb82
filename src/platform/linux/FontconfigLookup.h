#pragma once

#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <optional>

// findFont in a fontconfig configuration of the caller's; null is the machine's own.
FontFile findFont(const char* family, const std::string& text, FcConfig* config);

// The installed font whose family is `family`, else the best installed one with
// every character of `text`; none if neither is installed.
std::optional<FontFile> findInstalledFont(const char* family, const std::string& text,
                                          FcConfig* config);
