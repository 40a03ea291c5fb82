/*
 * Tells whether a GIF runs out before its first image is complete, by stepping over its blocks on
 * their declared lengths without decoding a pixel. The file is read whole, then a cursor passes
 * the header, the colour table and the extensions until the first image's data ends. What follows
 * that image is not looked at.
 */
#include "shared/GifBlocks.h"

#include <cstddef>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t SCREEN_FLAGS_AT = 10;
constexpr std::size_t FIRST_BLOCK_AT = 13;
constexpr int EXTENSION = 0x21;
constexpr int IMAGE = 0x2C;
constexpr std::size_t IMAGE_FLAGS_AT = 8;
constexpr std::size_t IMAGE_DESCRIPTOR = 9;
constexpr int HAS_COLOUR_TABLE = 0x80;
constexpr int COLOUR_TABLE_BITS = 7;

class GifBlocks {
public:
    explicit GifBlocks(std::string bytes) : bytes_(std::move(bytes)) {}

    bool cutShort() {
        if (bytes_.compare(0, 3, "GIF") != 0)
            return false;
        if (bytes_.size() < FIRST_BLOCK_AT)
            return true;
        at_ = FIRST_BLOCK_AT + colourTable(byte(SCREEN_FLAGS_AT));
        for (;;) {
            const int introducer = next();
            if (introducer == EXTENSION) {
                next(); // its label
                if (!skipSubBlocks())
                    return true;
            } else if (introducer == IMAGE) {
                // With the whole descriptor known to be there, the flags byte read below lies
                // inside the string.
                if (at_ + IMAGE_DESCRIPTOR > bytes_.size())
                    return true;
                at_ += IMAGE_DESCRIPTOR + colourTable(byte(at_ + IMAGE_FLAGS_AT));
                return next() < 0 || !skipSubBlocks(); // the LZW code size, then the data
            } else {
                // Running out here means that no image came; another introducer is not judged.
                return introducer < 0;
            }
        }
    }

private:
    static std::size_t colourTable(int flags) {
        if (!(flags & HAS_COLOUR_TABLE))
            return 0;
        // The low bits n stand for 2^(n+1) colours of 3 bytes: n = 7 gives 3 << 8, or 768 bytes.
        return std::size_t{3} << ((flags & COLOUR_TABLE_BITS) + 1);
    }
    int byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    int next() { return at_ < bytes_.size() ? byte(at_++) : -1; }
    // Sub-blocks run until one of length 0.
    bool skipSubBlocks() {
        int length = 0;
        // A length may carry at_ past the end; next() then gives -1, which ends the loop and
        // counts as cut.
        while ((length = next()) > 0)
            at_ += static_cast<std::size_t>(length);
        return length == 0;
    }

    const std::string bytes_;
    std::size_t at_ = 0;
};

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

bool gifCutShort(const std::string& path) {
    return GifBlocks(contentsOf(path)).cutShort();
}
