#include "formats/WavChunks.h"

#include <cstring>

namespace {

constexpr std::size_t RIFF_HEADER = 12;
constexpr std::size_t CHUNK_HEADER = 8;
constexpr std::size_t ID_LENGTH = 4;
constexpr std::uint32_t TO_THE_END = 0xFFFFFFFF;
constexpr std::size_t FORMAT_START = 4; // the format's code, then its channel count
constexpr unsigned MAX_CHANNELS = 255;

std::uint32_t littleEndian(const char* bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t{at[3]} << 24;
}

bool channelsUnplayable(std::string_view formatStart) {
    const auto* at = reinterpret_cast<const unsigned char*>(formatStart.data());
    const unsigned channels = at[2] | at[3] << 8;
    return channels == 0 || channels > MAX_CHANNELS;
}

} // namespace

RiffChunks::RiffChunks(std::string_view bytes) : bytes_(bytes), nextAt_(RIFF_HEADER) {
    if (bytes_.size() < RIFF_HEADER)
        return;
    const bool riffFirst = bytes_.compare(0, ID_LENGTH, "RIFF") == 0;
    mixerTakes_ = riffFirst || bytes_.compare(0, ID_LENGTH, "WAVE") == 0;
    wave_ = riffFirst && bytes_.compare(8, ID_LENGTH, "WAVE") == 0;
}

// Chunks start at even offsets.
bool RiffChunks::next(bool& cut) {
    const std::uint64_t left = nextAt_ < bytes_.size() ? bytes_.size() - nextAt_ : 0;
    cut = left > 0 && left < CHUNK_HEADER;
    if (left < CHUNK_HEADER)
        return false;
    id_ = bytes_.data() + nextAt_;
    length_ = littleEndian(id_ + ID_LENGTH);
    bodyAt_ = nextAt_ + CHUNK_HEADER;
    nextAt_ = bodyAt_ + length_ + (length_ & 1);
    return true;
}

bool RiffChunks::find(const char* id, bool& cut) {
    while (next(cut))
        if (named(id))
            return true;
    return false;
}

bool RiffChunks::named(const char* id) const {
    return id_ && std::memcmp(id_, id, ID_LENGTH) == 0;
}

bool RiffChunks::chunkCutShort() const {
    return bodyAt_ + length_ > bytes_.size();
}

std::string_view RiffChunks::body(std::size_t count) const {
    return bodyAt_ < bytes_.size() ? bytes_.substr(bodyAt_, count) : std::string_view();
}

// The first format chunk and the first data chunk are the ones the mixer reads.
WavFaults wavFaults(std::string_view bytes) {
    RiffChunks chunks(bytes);
    WavFaults faults;
    if (!chunks.mixerTakesAsWav())
        return faults;
    bool formatSeen = false;
    bool dataSeen = false;
    bool cut = false;
    while (!(formatSeen && dataSeen) && chunks.next(cut)) {
        if (!formatSeen && chunks.named("fmt ")) {
            formatSeen = true;
            const std::string_view start = chunks.body(FORMAT_START);
            faults.channelsUnplayable = chunks.chunkLength() >= FORMAT_START &&
                                        start.size() == FORMAT_START && channelsUnplayable(start);
        } else if (!dataSeen && chunks.named("data")) {
            dataSeen = true;
            faults.cutShort = chunks.chunkLength() != TO_THE_END && chunks.chunkCutShort();
        }
    }
    if (!dataSeen)
        faults.cutShort = cut; // the data chunk never came, or its header was cut
    return faults;
}
