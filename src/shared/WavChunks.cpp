/*
 * Looks for two faults in a WAV file by walking its chunk headers and skipping the bodies. The
 * constructor checks the opening 12 bytes and leaves the stream at the first chunk; find() then
 * only moves forward, so each check starts a walker of its own.
 */
#include "shared/WavChunks.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr std::streamoff RIFF_HEADER = 12;
constexpr std::streamsize CHUNK_HEADER = 8;
constexpr std::uint32_t TO_THE_END = 0xFFFFFFFF;
constexpr std::uint32_t FORMAT_START = 4; // the format's code, then its channel count
constexpr unsigned MAX_CHANNELS = 255;

std::uint32_t littleEndian(const unsigned char* bytes) {
    // The top byte is widened first: as an int, a value of 128 or more would be shifted into the
    // sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

} // namespace

RiffChunks::RiffChunks(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return; // reading a folder throws; it is left to the decoder
    file_.open(path, std::ios::binary | std::ios::ate);
    size_ = file_.tellg();
    char header[RIFF_HEADER];
    // A file of fewer than 12 bytes leaves both flags false.
    if (!file_.seekg(0).read(header, sizeof header))
        return;
    const bool riffFirst = std::memcmp(header, "RIFF", 4) == 0;
    riff_ = riffFirst || std::memcmp(header, "WAVE", 4) == 0;
    wave_ = riffFirst && std::memcmp(header + 8, "WAVE", 4) == 0;
}

bool RiffChunks::find(const char* id, bool& cut) {
    unsigned char header[CHUNK_HEADER];
    for (;;) {
        // The skip counts from the body's start, however much of it was read: a body at 20 with
        // length 5 ends at 25, so the next header is at 26.
        if (found_) // chunks start at even offsets
            file_.seekg(bodyAt_ + std::streamoff{length_} + (length_ & 1));
        file_.read(reinterpret_cast<char*>(header), sizeof header);
        // No bytes at all means the file ended between chunks; 1 to 7 bytes are a header broken
        // off.
        cut = file_.gcount() > 0 && file_.gcount() < CHUNK_HEADER;
        if (file_.gcount() < CHUNK_HEADER)
            return false;
        found_ = true;
        bodyAt_ = file_.tellg();
        length_ = littleEndian(header + 4);
        if (std::memcmp(header, id, 4) == 0)
            return true;
    }
}

bool RiffChunks::chunkCutShort() const {
    return bodyAt_ + std::streamoff{length_} > size_;
}

bool RiffChunks::read(unsigned char* bytes, std::streamsize count) {
    return static_cast<bool>(file_.read(reinterpret_cast<char*>(bytes), count));
}

bool wavCutShort(const std::string& path) {
    RiffChunks chunks(path);
    if (!chunks.isRiff())
        return false;
    bool cut = false;
    if (!chunks.find("data", cut))
        return cut; // the data chunk never came, or its header was cut
    return chunks.chunkLength() != TO_THE_END && chunks.chunkCutShort();
}

bool wavChannelsUnplayable(const std::string& path) {
    RiffChunks chunks(path);
    bool cut = false;
    unsigned char start[FORMAT_START];
    if (!chunks.isRiff() || !chunks.find("fmt ", cut) || chunks.chunkLength() < FORMAT_START ||
        !chunks.read(start, sizeof start))
        return false;
    // The count is in the last two bytes, low byte first: 0 then 1 makes 256, which is over the
    // limit.
    const unsigned channels = start[2] | start[3] << 8;
    return channels == 0 || channels > MAX_CHANNELS;
}
