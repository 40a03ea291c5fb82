#include "formats/GifBlocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t SCREEN_WIDTH_AT = 6; // the height follows each width
constexpr std::size_t SCREEN_FLAGS_AT = 10;
constexpr std::size_t FIRST_BLOCK_AT = 13;
constexpr int EXTENSION = 0x21;
constexpr int CONTROL = 0xF9;
constexpr int IMAGE = 0x2C;
constexpr int TRAILER = 0x3B;
constexpr std::size_t IMAGE_WIDTH_AT = 4;
constexpr std::size_t IMAGE_FLAGS_AT = 8;
constexpr std::size_t IMAGE_DESCRIPTOR = 9;
constexpr int HAS_COLOUR_TABLE = 0x80;
constexpr int COLOUR_TABLE_BITS = 7;
// No encoder writes fewer than 2; SDL_image's table goes wrong with none at all.
constexpr int MIN_LITERAL_BITS = 1;
constexpr int MAX_LITERAL_BITS = 8;
constexpr int MAX_CODE_BITS = 12;
constexpr unsigned TABLE_SIZE = 1u << MAX_CODE_BITS;
// Room for a 4000 x 4000 picture; SDL_image's time and memory grow with the
// area of the screen and the image, to minutes and gigabytes at 65535 x 65535.
constexpr std::uint64_t MAX_PIXELS = std::uint64_t{4096} * 4096;

constexpr const char* CUT_SHORT = "the file ends before its first image does";
constexpr const char* BAD_CODES = "the first image's compressed data is damaged";
constexpr const char* TOO_LARGE = "the picture has more pixels than 4096 x 4096";

std::size_t colourTable(int flags) {
    if (!(flags & HAS_COLOUR_TABLE))
        return 0;
    return std::size_t{3} << ((flags & COLOUR_TABLE_BITS) + 1);
}

// Reads LZW codes of a growing width, least significant bit first.
class CodeReader {
public:
    explicit CodeReader(const std::string& data) : data_(data) {}

    // -1 once the data runs out.
    int next(int width) {
        if (bit_ + width > data_.size() * 8)
            return -1;
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit_)
            code |= (static_cast<unsigned char>(data_[bit_ / 8]) >> (bit_ % 8) & 1) << i;
        return code;
    }

private:
    const std::string& data_;
    std::size_t bit_ = 0;
};

// Decodes the lengths, not the pixels, of an image's LZW strings, as far as its
// pixels go: that is as far as SDL_image reads. A code is decodable if it is a
// literal, a clear or end code, an entry made already, or the one made next.
bool codesDecodable(int literalBits, const std::string& data, std::uint64_t pixels) {
    if (literalBits < MIN_LITERAL_BITS || literalBits > MAX_LITERAL_BITS)
        return false;
    const unsigned clear = 1u << literalBits;
    const unsigned end = clear + 1;
    std::array<std::uint64_t, TABLE_SIZE> lengths{};
    lengths.fill(1);
    lengths[clear] = 2; // what the library's never-made entries for them spell
    lengths[end] = 2;
    CodeReader codes(data);
    int width = literalBits + 1;
    unsigned made = clear + 2;
    int previous = -1;
    bool started = false;
    for (std::uint64_t drawn = 0; drawn < pixels;) {
        const int read = codes.next(width);
        if (read < 0)
            return true; // too few pixels: the decoder leaves the rest blank
        const unsigned code = static_cast<unsigned>(read);
        // The library skips clear codes at the start, but takes the first code
        // after that, and the one after each clear, as a pixel whatever it is:
        // an end code or another clear code there ends or clears nothing.
        if (previous < 0) {
            if (code == clear && !started)
                continue;
            if (code > end)
                return false;
            started = true;
            ++drawn;
            previous = static_cast<int>(code);
            continue;
        }
        if (code == clear) {
            width = literalBits + 1;
            made = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return true;
        if (code > made)
            return false;
        if (made < TABLE_SIZE) {
            lengths[made] = lengths[static_cast<unsigned>(previous)] + 1;
            if (++made >= 1u << width && width < MAX_CODE_BITS)
                ++width;
        }
        drawn += lengths[code];
        previous = static_cast<int>(code);
    }
    return true;
}

class GifBlocks {
public:
    explicit GifBlocks(std::string_view bytes) : bytes_(bytes) {}

    const char* fault() {
        if (bytes_.compare(0, 3, "GIF") != 0)
            return nullptr;
        if (bytes_.size() < FIRST_BLOCK_AT)
            return CUT_SHORT;
        if (area(SCREEN_WIDTH_AT) > MAX_PIXELS)
            return TOO_LARGE;
        at_ = gifFirstBlockAt(bytes_);
        for (;;) {
            const int introducer = next();
            if (introducer == EXTENSION) {
                // SDL_image reads a control extension's first block, even one
                // of length 0, and its blocks up to a 0 after that.
                if (next() == CONTROL && !skipBlock())
                    return CUT_SHORT;
                if (!subBlocks(nullptr))
                    return CUT_SHORT;
            } else if (introducer == IMAGE) {
                if (!skippedEmptyImage())
                    return imageFault();
            } else if (introducer < 0) {
                return CUT_SHORT;
            } else if (introducer == TRAILER) {
                return nullptr;
            } // SDL_image skips any other byte, looking on for an image
        }
    }

private:
    int byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    int next() { return at_ < bytes_.size() ? byte(at_++) : -1; }
    std::uint32_t word(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    // Of the width and height stored at `at`.
    std::uint64_t area(std::size_t at) const { return std::uint64_t{word(at)} * word(at + 2); }

    // Right after the image introducer. SDL_image passes over an image of no
    // pixels once it has read its code size, and looks on from there, in its
    // data; it decodes the first image that has pixels, and reads nothing after.
    bool skippedEmptyImage() {
        if (at_ + IMAGE_DESCRIPTOR > bytes_.size() || area(at_ + IMAGE_WIDTH_AT) != 0)
            return false;
        at_ += IMAGE_DESCRIPTOR + colourTable(byte(at_ + IMAGE_FLAGS_AT));
        next(); // its code size
        return true;
    }

    const char* imageFault() {
        if (at_ + IMAGE_DESCRIPTOR > bytes_.size())
            return CUT_SHORT;
        const std::uint64_t pixels = area(at_ + IMAGE_WIDTH_AT);
        if (pixels > MAX_PIXELS)
            return TOO_LARGE;
        at_ += IMAGE_DESCRIPTOR + colourTable(byte(at_ + IMAGE_FLAGS_AT));
        const int literalBits = next();
        std::string data;
        if (literalBits < 0 || !subBlocks(&data))
            return CUT_SHORT;
        return codesDecodable(literalBits, data, pixels) ? nullptr : BAD_CODES;
    }

    bool skipBlock() {
        const int length = next();
        at_ += static_cast<std::size_t>(std::max(length, 0));
        return length >= 0;
    }

    // Sub-blocks run until one of length 0; their contents go to `data` if given.
    bool subBlocks(std::string* data) {
        int length = 0;
        while ((length = next()) > 0) {
            if (data)
                data->append(bytes_.substr(at_, static_cast<std::size_t>(length)));
            at_ += static_cast<std::size_t>(length);
        }
        return length == 0;
    }

    const std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

const char* gifFault(std::string_view bytes) {
    return GifBlocks(bytes).fault();
}

std::size_t gifFirstBlockAt(std::string_view bytes) {
    return FIRST_BLOCK_AT + colourTable(static_cast<unsigned char>(bytes.at(SCREEN_FLAGS_AT)));
}
