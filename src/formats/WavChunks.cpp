#include "formats/WavChunks.h"

#include <cstring>

namespace {

constexpr std::size_t FILE_HEADER = 12; // the magic, a length, the form type
constexpr std::size_t CHUNK_HEADER = 8;
constexpr std::size_t ID_LENGTH = 4;
constexpr std::uint32_t TO_THE_END = 0xFFFFFFFF;
constexpr unsigned MAX_CHANNELS = 255;

std::uint32_t littleEndian(const char* bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t{at[3]} << 24;
}

std::uint32_t bigEndian(const char* bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t{at[0]} << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

bool unplayable(unsigned channels) {
    return channels == 0 || channels > MAX_CHANNELS;
}

// A WAV format chunk starts with the format's code, then its channel count.
bool wavChannelsUnplayable(const RiffChunks& chunks) {
    constexpr std::size_t FORMAT_START = 4;
    const std::string_view start = chunks.body(FORMAT_START);
    if (chunks.chunkLength() < FORMAT_START || start.size() < FORMAT_START)
        return false;
    const auto* at = reinterpret_cast<const unsigned char*>(start.data());
    return unplayable(at[2] | at[3] << 8);
}

// The mixer reads every chunk up to the first of no length; a later format or
// data chunk replaces an earlier one, so each format chunk counts and the last
// data chunk is the one played.
WavFaults wavFaultsReadWith(std::string_view bytes, OddLength odd) {
    RiffChunks chunks(bytes, odd);
    WavFaults faults;
    bool dataSeen = false;
    bool cut = false;
    while (chunks.next(cut) && chunks.chunkLength() != 0) {
        if (chunks.named("fmt ")) {
            faults.channelsUnplayable |= wavChannelsUnplayable(chunks);
        } else if (chunks.named("data")) {
            dataSeen = true;
            faults.cutShort = chunks.chunkLength() != TO_THE_END && chunks.chunkCutShort();
        }
    }
    if (!dataSeen)
        faults.cutShort = cut; // the data chunk never came, or its header was cut
    return faults;
}

// Which way a player's SDL_mixer steps past odd chunks is not known here, so a
// fault either way counts.
WavFaults wavFileFaults(std::string_view bytes) {
    const WavFaults padded = wavFaultsReadWith(bytes, OddLength::Padded);
    const WavFaults unpadded = wavFaultsReadWith(bytes, OddLength::Unpadded);
    return {padded.channelsUnplayable || unpadded.channelsUnplayable,
            padded.cutShort || unpadded.cutShort};
}

// An AIFF common chunk starts with the channel count, which the mixer reads
// whatever length the chunk declares.
WavFaults aiffFileFaults(std::string_view bytes) {
    WavFaults faults;
    const std::string_view formType = bytes.substr(8, ID_LENGTH);
    if (formType != "AIFF" && formType != "AIFC")
        return faults;
    RiffChunks chunks(bytes, OddLength::Padded, ByteOrder::Big);
    bool cut = false;
    while (chunks.find("COMM", cut)) {
        const std::string_view count = chunks.body(2);
        if (count.size() == 2)
            faults.channelsUnplayable |= unplayable(static_cast<unsigned char>(count[0]) << 8 |
                                                    static_cast<unsigned char>(count[1]));
    }
    return faults;
}

} // namespace

RiffChunks::RiffChunks(std::string_view bytes, OddLength odd, ByteOrder order)
    : bytes_(bytes), odd_(odd), order_(order), nextAt_(FILE_HEADER) {
    wave_ = bytes_.size() >= FILE_HEADER && bytes_.compare(0, ID_LENGTH, "RIFF") == 0 &&
            bytes_.compare(8, ID_LENGTH, "WAVE") == 0;
}

bool RiffChunks::next(bool& cut) {
    const std::uint64_t left = nextAt_ < bytes_.size() ? bytes_.size() - nextAt_ : 0;
    cut = left > 0 && left < CHUNK_HEADER;
    if (left < CHUNK_HEADER)
        return false;
    id_ = bytes_.data() + nextAt_;
    length_ =
        order_ == ByteOrder::Little ? littleEndian(id_ + ID_LENGTH) : bigEndian(id_ + ID_LENGTH);
    bodyAt_ = nextAt_ + CHUNK_HEADER;
    const bool padded = odd_ == OddLength::Padded && (length_ & 1) != 0;
    nextAt_ = bodyAt_ + length_ + (padded ? 1 : 0);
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

WavFaults wavFaults(std::string_view bytes) {
    if (bytes.size() < FILE_HEADER)
        return {}; // the mixer finds no chunks and says so
    const std::string_view magic = bytes.substr(0, ID_LENGTH);
    if (magic == "RIFF" || magic == "WAVE")
        return wavFileFaults(bytes);
    if (magic == "FORM")
        return aiffFileFaults(bytes);
    return {};
}
