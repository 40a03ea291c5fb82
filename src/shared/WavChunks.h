#pragma once

#include <string>

// SDL_mixer reads a file named .wav that starts with "RIFF", or with "WAVE",
// as a WAV file whatever its form type says, so these checks look at all such.

// True only for a WAV file that ends before the sound data its data chunk
// declares; anything else odd is left to the decoder to judge. A data length
// of 0xFFFFFFFF, as streaming writers leave it, means "to the end of the file".
bool wavCutShort(const std::string& path);

// True for a WAV file whose format declares no channels or more than 255.
// SDL_mixer 2.6 keeps the count in one byte and divides by it, so a count of
// 256 ends the process; it must not reach the mixer.
bool wavChannelsUnplayable(const std::string& path);
