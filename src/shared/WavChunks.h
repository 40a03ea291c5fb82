#pragma once

#include <cstdint>
#include <fstream>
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

// Walks a RIFF file's chunks from the start. A missing file or a folder has none.
class RiffChunks {
public:
    explicit RiffChunks(const std::string& path);

    // Starts the way SDL_mixer's WAV reader accepts.
    bool isRiff() const { return riff_; }
    // Starts the way the format defines: "RIFF", a length, then "WAVE".
    bool isStrictlyWave() const { return wave_; }

    // Moves past the chunk found last to the body of the next chunk named `id`;
    // false if the file ends first, with `cut` telling whether it ended inside a
    // chunk's header.
    bool find(const char* id, bool& cut);
    std::uint32_t chunkLength() const { return length_; }
    // Whether the file ends before the body of the chunk found last does.
    bool chunkCutShort() const;
    // Reads on in the chunk found last; false if the file ends first.
    bool read(unsigned char* bytes, std::streamsize count);

private:
    std::ifstream file_;
    std::streamoff size_ = 0;
    bool riff_ = false;
    bool wave_ = false;
    bool found_ = false;
    std::streamoff bodyAt_ = 0;
    std::uint32_t length_ = 0;
};
