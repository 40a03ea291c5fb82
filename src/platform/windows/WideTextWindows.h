#pragma once

#include <string>

// Windows only: its own calls take UTF-16, and the game's text is UTF-8 throughout.
std::wstring wideOf(const std::string& utf8);
std::string utf8Of(const std::wstring& wide);
