#include "shared/WavChunks.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

constexpr std::streamoff RIFF_HEADER = 12;

std::uint32_t littleEndian(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

} // namespace

bool wavCutShort(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    char header[RIFF_HEADER];
    if (!file.seekg(0).read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    unsigned char chunk[8];
    for (;;) {
        file.read(reinterpret_cast<char*>(chunk), sizeof chunk);
        if (file.gcount() < std::streamsize{sizeof chunk})
            return file.gcount() > 0; // the data chunk never came, or its header was cut
        const std::uint32_t length = littleEndian(chunk + 4);
        const std::streamoff end = file.tellg() + std::streamoff{length};
        if (std::memcmp(chunk, "data", 4) == 0)
            return end > size;
        file.seekg(end + (length & 1)); // chunks start on even offsets
    }
}
