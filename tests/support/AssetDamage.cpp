#include "AssetDamage.h"

#include "FixtureFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int BUSY_COLOURS = 16;
constexpr int BUSY_SIDE = 40;

// A WAV file: `magic` ("RIFF", or "WAVE", which the mixer takes too), the length
// of what follows, the form type and `chunks`.
std::string wav(const char* magic, const std::string& chunks) {
    const auto length = static_cast<std::uint32_t>(chunks.size() + 4);
    std::string bytes(magic);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(length >> shift & 0xFF);
    return bytes + "WAVE" + chunks;
}

// A format chunk of 16-bit PCM at 22050 Hz that declares `channels`.
std::string formatChunk(std::uint16_t channels) {
    return std::string("fmt \x10\0\0\0\x01\0", 10) + static_cast<char>(channels & 0xFF) +
           static_cast<char>(channels >> 8) +
           std::string("\x22V\0\0"
                       "\x44\xAC\0\0"
                       "\x02\0\x10\0",
                       12);
}

// A data chunk of one silent sample.
const std::string ONE_SAMPLE("data\x02\0\0\0\0\0", 10);
// A chunk of one byte, which the format follows with a pad byte.
const std::string ODD_CHUNK("junk\x01\0\0\0\0", 9);
const std::string PAD_BYTE(1, '\0');

} // namespace

const std::vector<FoundFile> FOUND_FILES = {
    // SDL_image follows the loop that codes 9 and 10 make out of its stack.
    {"a GIF whose LZW codes name entries not yet made", "img/p1tankU.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x04"
                 "H4#\x0B"
                 "\0;",
                 37),
     "the first image's compressed data is damaged"},
    // The same after a stray byte, which SDL_image skips over.
    {"a GIF whose LZW codes name entries not yet made, after a stray byte", "img/p1tankD.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 "\x01,\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x04"
                 "H4#\x0B"
                 "\0;",
                 38),
     "the first image's compressed data is damaged"},
    // SDL_image passes over an image of no pixels and decodes the next one.
    {"a GIF whose LZW codes name entries not yet made, after an image of no pixels",
     "img/p1tankL.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\0\0\0\0\0\x02"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x04"
                 "H4#\x0B"
                 "\0;",
                 48),
     "the first image's compressed data is damaged"},
    // SDL_image takes an end code where the first pixel is due as a pixel, and
    // then follows code 10 to memory it never allocated and frees.
    {"a GIF whose LZW codes begin with the end code", "img/p1tankR.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x03\x9D\x35\x23"
                 "\0;",
                 36),
     "the first image's compressed data is damaged"},
    // No encoder writes a code size of 0; on these codes SDL_image frees memory
    // it never allocated.
    {"a GIF whose LZW code size is 0", "img/enemy1R.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\0\x05\xEB\x8D\xA7\xFA\x7E"
                 "\0;",
                 38),
     "the first image's compressed data is damaged"},
    // SDL_image takes a clear code right after a clear as a pixel. Read as a
    // second clear, it put the checks a code behind, so they missed the codes
    // that follow, which make table entries name each other; SDL_image follows
    // them round out of its stack.
    {"a GIF that clears its code table twice in a row", "img/p1tankD.gif",
     std::string("GIF89a\x08\0\x08\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x06\x20\x81\x06\x80\x84\x2E"
                 "\0;",
                 39),
     "the first image's compressed data is damaged"},
    // SDL_image spends minutes and 4 GB on it.
    {"a GIF of 65535 x 65535 pixels in two codes", "img/steels.gif",
     std::string("GIF89a\x01\0\x01\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\xFF\xFF\xFF\xFF\0"
                 "\x02\x01,"
                 "\0;",
                 34),
     "the picture has more pixels than 4096 x 4096"},
    // SDL_image makes a canvas of the screen's size, 16 GB.
    {"a GIF of one pixel on a 65535 x 65535 screen", "img/enemy1U.gif",
     std::string("GIF89a\xFF\xFF\xFF\xFF\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x01\0\x01\0\0"
                 "\x02\x01,"
                 "\0;",
                 34),
     "the picture has more pixels than 4096 x 4096"},
    // SDL_image reads on past a control extension's first block when it is
    // empty, and finds the large image there, not the small one.
    {"a GIF of 65535 x 65535 pixels after an empty control block", "img/enemy1L.gif",
     std::string("GIF89a\x01\0\x01\0\0\0\0"
                 "!\xF9\0"
                 "\x0A,\0\0\0\0\x01\0\x01\0\0"
                 "\0\0"
                 ",\0\0\0\0\xFF\xFF\xFF\xFF\0"
                 "\x02\x01,"
                 "\0;",
                 44),
     "the picture has more pixels than 4096 x 4096"},
    // As the fuzzer first found it. The screen of no pixels is harmless: SDL_image
    // draws the image as it is; the codes are not.
    {"a GIF whose LZW codes begin with the end code, on a screen of 8 x 0 pixels",
     "img/enemy1L.gif",
     std::string("GIF89a\x08\0\0\0\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x08\0\x08\0\0"
                 "\x02\x04\x9D\x35\x23\x0B\0;",
                 37),
     "the first image's compressed data is damaged"},
    // The largest pictures the game takes are 4096 x 4096.
    {"a GIF of 4097 x 4096 pixels", "img/enemy1D.gif",
     std::string("GIF89a\x01\x10\0\x10\x80\0\0"
                 "\0\0\0\xFF\xFF\xFF"
                 ",\0\0\0\0\x01\x10\0\x10\0"
                 "\x02\x01,"
                 "\0;",
                 34),
     "the picture has more pixels than 4096 x 4096"},
    // SDL_image reads it as a GIMP picture, by its first bytes, and spends 2 GB
    // on it; only the GIF decoder sees a picture's bytes.
    {"a GIMP picture of 19 bytes", "img/p1tankU.gif",
     std::string("gimp xcf \0\0\0\0\0\0\0\0\x07.", 19), "not a GIF file"},
    // SDL_mixer keeps 256 as 0 and divides by it.
    {"a WAV of 256 channels", "img/start.wav", wav("RIFF", formatChunk(256) + ONE_SAMPLE),
     "the sound declares no channels or more than 255"},
    // The mixer takes "WAVE" in the place of "RIFF" too.
    {"a WAV of no channels that starts with WAVE", "img/start.wav",
     wav("WAVE", formatChunk(0) + ONE_SAMPLE), "the sound declares no channels or more than 255"},
    // SDL_mixer 2.6 does not pad a chunk of odd length, so it reads this format
    // chunk where the format puts a pad byte.
    {"a WAV of 256 channels after an odd chunk, unpadded", "img/start.wav",
     wav("RIFF", ODD_CHUNK + formatChunk(256) + ONE_SAMPLE),
     "the sound declares no channels or more than 255"},
    // SDL_mixer 2.8 pads it, as the format does.
    {"a WAV of 256 channels after an odd chunk, padded", "img/start.wav",
     wav("RIFF", ODD_CHUNK + PAD_BYTE + formatChunk(256) + ONE_SAMPLE),
     "the sound declares no channels or more than 255"},
    // The mixer reads on after the data, and a later format chunk replaces the first.
    {"a WAV whose second format chunk declares 256 channels", "img/start.wav",
     wav("RIFF", formatChunk(1) + ONE_SAMPLE + formatChunk(256)),
     "the sound declares no channels or more than 255"},
    // The mixer's WAV reader takes AIFF too, which keeps its numbers big-endian.
    {"an AIFF of 256 channels", "img/start.wav",
     std::string("FORM\0\0\0\x30"
                 "AIFF"
                 "COMM\0\0\0\x12"
                 "\x01\0"
                 "\0\0\0\x01"
                 "\0\x10"
                 "\x40\x0D\xAC\x44\0\0\0\0\0\0"
                 "SSND\0\0\0\x0A"
                 "\0\0\0\0"
                 "\0\0\0\0"
                 "\0\0",
                 56),
     "the sound declares no channels or more than 255"},
};

bool isSound(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
}

void writeBusyPicture(const std::string& path, int width, int height) {
    assetio::IndexedImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < BUSY_COLOURS; ++i)
        image.palette.push_back({static_cast<std::uint8_t>(i * 16), 0, 0});
    std::mt19937 noise(7);
    for (int i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(noise() % BUSY_COLOURS));
    image.transparentIndex = 0;
    assetio::writeGif(path, image);
}

void damage(const std::string& path, Damage how) {
    fs::remove_all(path);
    switch (how) {
    case Damage::Missing:
        break;
    case Damage::Empty:
        writeFile(path, "");
        break;
    case Damage::CutInHalf:
        if (isSound(path)) // any whole sound will do, at any path (the fuzzers' seeds too)
            writeFixtureSound(path, FIXTURE_SOUNDS.front().pitch);
        else
            writeBusyPicture(path, BUSY_SIDE, BUSY_SIDE);
        fs::resize_file(path, fs::file_size(path) / 2);
        break;
    case Damage::Text:
        writeFile(path, "neither a picture nor a sound\n");
        break;
    case Damage::Folder:
        fs::create_directory(path);
        break;
    }
}

void restore(const std::string& path) {
    fs::remove_all(path);
    writeFixture(path);
}

// A new file each time: the file system flushes one that is emptied and written
// again, which costs milliseconds.
void writeFile(const std::string& path, const std::string& contents) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << contents;
}
