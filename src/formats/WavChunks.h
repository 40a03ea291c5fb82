#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the game refuses in a sound file before the mixer plays it, found by
// walking its chunks the way SDL_mixer's WAV reader does; anything else odd is
// left to the decoder to judge. That reader takes a file starting with "RIFF"
// or "WAVE" as a WAV file whatever its form type says, and one starting with
// "FORM" as AIFF.
struct WavFaults {
    // A format chunk declares no channels or more than 255. SDL_mixer keeps the
    // count in one byte, and SDL 2.26 divides by it, so a count of 256 ends the
    // process; it must not reach the mixer. Later SDLs refuse it in a line that
    // names no file fault.
    bool channelsUnplayable = false;
    // The file ends before the sound data its data chunk declares. A data length
    // of 0xFFFFFFFF, as streaming writers leave it, means "to the end of the file".
    bool cutShort = false;
};
WavFaults wavFaults(std::string_view bytes);

// How a reader steps past a chunk of odd length. The formats pad it to an even
// one; SDL_mixer's WAV reader before 2.8 does not, so it reads the next chunk
// from one byte earlier.
enum class OddLength { Padded, Unpadded };
// RIFF keeps its numbers little-endian; AIFF, from which it took its chunks,
// big-endian.
enum class ByteOrder { Little, Big };

// Walks a RIFF or AIFF file's chunks, given as its bytes, from the start.
class RiffChunks {
public:
    explicit RiffChunks(std::string_view bytes, OddLength odd = OddLength::Padded,
                        ByteOrder order = ByteOrder::Little);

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
    OddLength odd_;
    ByteOrder order_;
    bool wave_ = false;
    std::uint64_t nextAt_ = 0;
    std::uint64_t bodyAt_ = 0;
    const char* id_ = nullptr;
    std::uint32_t length_ = 0;
};
