#pragma once

#include <string>

// Writes a sine tone as a 22050 Hz WAV file: the stand-in for a sound effect
// wherever the sound itself does not matter. `pitch` in Hz tells sounds apart.
void writeTone(const std::string& path, int pitch, int milliseconds, int amplitude);
