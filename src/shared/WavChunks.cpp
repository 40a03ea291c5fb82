#include "shared/WavChunks.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::streamoff RIFF_HEADER = 12;
constexpr std::uint32_t TO_THE_END = 0xFFFFFFFF;
constexpr std::uint32_t FORMAT_START = 4; // the format's code, then its channel count
constexpr unsigned MAX_CHANNELS = 255;

std::uint32_t littleEndian(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

// Walks a RIFF file's chunks from the start.
class RiffChunks {
public:
    explicit RiffChunks(const std::string& path) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored))
            return; // reading a folder throws; it is left to the decoder
        file.open(path, std::ios::binary | std::ios::ate);
        size = file.tellg();
        char header[RIFF_HEADER];
        riff = file.seekg(0).read(header, sizeof header) &&
               (std::memcmp(header, "RIFF", 4) == 0 || std::memcmp(header, "WAVE", 4) == 0);
    }

    bool isRiff() const { return riff; }
    std::streamoff fileSize() const { return size; }

    // Moves to the body of the next chunk named `id`; false if the file ends
    // first, with `cut` telling whether it ended inside a chunk's header.
    bool find(const char* id, bool& cut) {
        unsigned char header[8];
        for (;;) {
            file.read(reinterpret_cast<char*>(header), sizeof header);
            cut = file.gcount() > 0 && file.gcount() < std::streamsize{sizeof header};
            if (file.gcount() < std::streamsize{sizeof header})
                return false;
            length = littleEndian(header + 4);
            if (std::memcmp(header, id, 4) == 0)
                return true;
            file.seekg(std::streamoff{length} + (length & 1), std::ios::cur); // even offsets
        }
    }
    std::uint32_t chunkLength() const { return length; }
    std::streamoff at() { return file.tellg(); }
    bool read(unsigned char* bytes, std::streamsize count) {
        return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes), count));
    }

private:
    std::ifstream file;
    std::streamoff size = 0;
    bool riff = false;
    std::uint32_t length = 0;
};

} // namespace

bool wavCutShort(const std::string& path) {
    RiffChunks chunks(path);
    if (!chunks.isRiff())
        return false;
    bool cut = false;
    if (!chunks.find("data", cut))
        return cut; // the data chunk never came, or its header was cut
    return chunks.chunkLength() != TO_THE_END &&
           chunks.at() + std::streamoff{chunks.chunkLength()} > chunks.fileSize();
}

bool wavChannelsUnplayable(const std::string& path) {
    RiffChunks chunks(path);
    bool cut = false;
    unsigned char start[FORMAT_START];
    if (!chunks.isRiff() || !chunks.find("fmt ", cut) || chunks.chunkLength() < FORMAT_START ||
        !chunks.read(start, sizeof start))
        return false;
    const unsigned channels = start[2] | start[3] << 8;
    return channels == 0 || channels > MAX_CHANNELS;
}
