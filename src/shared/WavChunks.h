#pragma once

#include <string>

// True only for a WAV file that ends before the sound data its data chunk
// declares; anything else odd is left to the decoder to judge.
bool wavCutShort(const std::string& path);
