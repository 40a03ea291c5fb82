#pragma once

#include <string>

// Windows' own calls take UTF-16; the game's text is UTF-8 throughout.
std::wstring wideOf(const std::string& utf8);
std::string utf8Of(const std::wstring& wide);
