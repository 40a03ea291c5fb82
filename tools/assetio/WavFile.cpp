/*
 * Writes a 44-byte RIFF header and then the samples, sending each number out byte by byte so that
 * the host's byte order does not matter.
 */
#include "AssetIO.h"

#include <fstream>
#include <stdexcept>

namespace assetio {
namespace {

// Lowest byte first: 44100 is 0xAC44 and goes out in four bytes as 44 AC 00 00.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

void writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's head. 1000 samples give 2036.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4); // fmt chunk size
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, sampleRate, 4);
    putLittleEndian(out, sampleRate * 2, 4); // bytes per second
    putLittleEndian(out, 2, 2);              // block align
    putLittleEndian(out, 16, 2);             // bits per sample
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace assetio
