#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// SDL_mixer reads a file named .wav that starts with "RIFF", or with "WAVE",
// as a WAV file whatever its form type says, so these checks look at all such.

// What the game refuses in a WAV file before the mixer plays it, found in one
// walk of its chunks; anything else odd is left to the decoder to judge.
struct WavFaults {
    // The format declares no channels or more than 255. SDL_mixer 2.6 keeps the
    // count in one byte and divides by it, so a count of 256 ends the process;
    // it must not reach the mixer.
    bool channelsUnplayable = false;
    // The file ends before the sound data its data chunk declares. A data length
    // of 0xFFFFFFFF, as streaming writers leave it, means "to the end of the file".
    bool cutShort = false;
};
WavFaults wavFaults(std::string_view bytes);

// Walks a RIFF file's chunks, given as its bytes, from the start.
class RiffChunks {
public:
    explicit RiffChunks(std::string_view bytes);

    // Starts with "RIFF" or "WAVE", the way SDL_mixer's WAV reader accepts;
    // the form type may be anything.
    bool mixerTakesAsWav() const { return mixerTakes_; }
    // Starts the way the format defines: "RIFF", a length, then "WAVE".
    bool isStrictlyWave() const { return wave_; }

    // Moves past the chunk found last to the body of the next one; false if the
    // file ends first, with `cut` telling whether it ended inside a chunk's header.
    bool next(bool& cut);
    // The same to the next chunk named `id`.
    bool find(const char* id, bool& cut);
    bool named(const char* id) const;
    std::uint32_t chunkLength() const { return length_; }
    // Whether the file ends before the body of the chunk found last does.
    bool chunkCutShort() const;
    // The start of the chunk found last's body, up to `count` bytes of it;
    // fewer where the file ends first.
    std::string_view body(std::size_t count) const;

private:
    std::string_view bytes_;
    bool mixerTakes_ = false;
    bool wave_ = false;
    std::uint64_t nextAt_ = 0;
    std::uint64_t bodyAt_ = 0;
    const char* id_ = nullptr;
    std::uint32_t length_ = 0;
};
