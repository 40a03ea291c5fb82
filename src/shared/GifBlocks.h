#pragma once

#include <string>

// True only for a GIF file that ends before its first image does, as its own
// block lengths tell; anything else odd is left to the decoder to judge.
bool gifCutShort(const std::string& path);
