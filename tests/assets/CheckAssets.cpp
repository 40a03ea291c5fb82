// check_assets IMGDIR: reads the pictures and sounds in IMGDIR back the way a
// player's machine would and checks what the game relies on: sizes, a clear
// background where the field must show through, tanks facing the way their
// file names say, and sounds short, unclipped and click-free.
#include "formats/WavChunks.h"
#include "game/AssetPaths.h"
#include "platform/FileBytes.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// checkPicture returns early when clearBackground is false, so facing counts only for a picture
// whose background must be clear.
struct PictureRule {
    const char* file;
    int size;
    bool clearBackground;
    char facing; // 'U', 'D', 'L', 'R' for a tank, 0 for anything else
};

using namespace asset;

constexpr PictureRule pictureRules[] = {
    {PLAYER_TANK[0], 60, true, 'U'},
    {PLAYER_TANK[1], 60, true, 'D'},
    {PLAYER_TANK[2], 60, true, 'L'},
    {PLAYER_TANK[3], 60, true, 'R'},
    {ENEMY_TANK[0], 60, true, 'U'},
    {ENEMY_TANK[1], 60, true, 'D'},
    {ENEMY_TANK[2], 60, true, 'L'},
    {ENEMY_TANK[3], 60, true, 'R'},
    {SHELL, 11, true, 0},
    {WALL, 60, false, 0},
    {BLAST[0], 60, true, 0},
    {BLAST[1], 60, true, 0},
    {BLAST[2], 60, true, 0},
    {BLAST[3], 60, true, 0},
    {BLAST[4], 60, true, 0},
};

struct SoundRule {
    const char* file;
    double longestSeconds;
};

constexpr SoundRule soundRules[] = {{START_SOUND, 1.5}, {FIRE_SOUND, 0.5}, {HIT_SOUND, 0.5}};

// The largest magnitude of a 16-bit sample, that of -32768. Whole-number division makes the limits
// below 26214 for the loudest peak, 3276 for the quietest and 327 for a click.
constexpr int fullScale = 32768;
constexpr int loudestAllowed = fullScale * 8 / 10;
constexpr int quietestPeak = fullScale / 10; // anything quieter is as good as silent
constexpr int clickThreshold = fullScale / 100;
constexpr int barrelHalfWidth = 5; // the tip of the barrel lies this close to the middle line
constexpr int broadBack = 20;      // the tank's back spans at least this many pixels

// The checks add to this list and carry on, so one run reports on the whole folder. Whether it
// ends up empty decides the exit status.
std::vector<std::string> problems;

// The game's paths begin with its own folder, img/; the checked folder stands in for it.
std::string inFolder(const std::string& folder, const char* path) {
    return (std::filesystem::path(folder) / std::filesystem::path(path).filename()).string();
}

void complain(const std::string& file, const std::string& what) {
    problems.push_back(file + ": " + what);
}

// A square picture as palette indices, row after row. Without a transparent colour, clear is
// NO_TRANSPARENT_COLOR, which is -1 and equals no index from a GIF's bytes, so opaque is true
// everywhere.
struct Raster {
    int size = 0;
    std::vector<int> pixels;
    int clear = NO_TRANSPARENT_COLOR;
    bool opaque(int x, int y) const { return pixels[y * size + x] != clear; }
};

// Pixel (along, across) as seen from the side the tank faces: line 0 is the
// frontmost row or column.
bool opaqueFromFront(const Raster& r, char facing, int along, int across) {
    const int last = r.size - 1;
    switch (facing) {
    case 'U':
        return r.opaque(across, along);
    case 'D':
        return r.opaque(across, last - along);
    case 'L':
        return r.opaque(along, across);
    default:
        return r.opaque(last - along, across);
    }
}

// The opaque pixels' extent across the first non-empty line from `start`, stepping by `step`.
std::pair<int, int> extentOfFirstLine(const Raster& r, char facing, int start, int step) {
    for (int along = start; along >= 0 && along < r.size; along += step) {
        int low = r.size, high = -1;
        for (int across = 0; across < r.size; ++across) {
            if (opaqueFromFront(r, facing, along, across)) {
                low = std::min(low, across);
                high = std::max(high, across);
            }
        }
        if (high >= 0)
            return {low, high};
    }
    // A picture with no opaque pixel gets an extent of width -1 - 0 + 1 = 0, which is too narrow
    // for the back in checkFacing.
    return {0, -1};
}

void checkFacing(const PictureRule& rule, const Raster& r) {
    const auto [tipLow, tipHigh] = extentOfFirstLine(r, rule.facing, 0, 1);
    const int middleTwice = r.size; // the middle line, in half pixels
    // Pixel x has its centre at x + 0.5, which is 2x + 1 in half pixels and keeps the sums whole.
    // For a size of 60 the limits are 50 and 70, so the tip may cover columns 25 (51) to 34 (69),
    // while 24 (49) or 35 (71) is refused.
    if (2 * tipLow + 1 < middleTwice - 2 * barrelHalfWidth ||
        2 * tipHigh + 1 > middleTwice + 2 * barrelHalfWidth)
        complain(rule.file, std::string("its front edge is not a barrel tip: does it face ") +
                                rule.facing + "?");
    const auto [backLow, backHigh] = extentOfFirstLine(r, rule.facing, r.size - 1, -1);
    // Gaps count as part of the extent: two tracks at 10 and 49 with nothing between them make 40.
    if (backHigh - backLow + 1 < broadBack)
        complain(rule.file, "its back is narrow, as if it were the barrel's end");
}

void checkPicture(const std::string& folder, const PictureRule& rule) {
    const std::string path = inFolder(folder, rule.file);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        complain(rule.file, std::string("cannot open: ") + GifErrorString(error));
        return;
    }
    if (DGifSlurp(gif) == GIF_ERROR || gif->ImageCount != 1) {
        complain(rule.file, "not a readable single-image GIF");
        DGifCloseFile(gif, &error);
        return;
    }
    const SavedImage& image = gif->SavedImages[0];
    // Both the GIF's screen and the image in it must have the size. The copy of size * size bytes
    // below relies on this, as it would run past the end of a smaller image.
    if (gif->SWidth != rule.size || gif->SHeight != rule.size ||
        image.ImageDesc.Width != rule.size || image.ImageDesc.Height != rule.size) {
        complain(rule.file, "should be " + std::to_string(rule.size) + " x " +
                                std::to_string(rule.size) + " pixels");
        DGifCloseFile(gif, &error);
        return;
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, 0, &control); // leaves NO_TRANSPARENT_COLOR if there is none
    Raster raster{rule.size,
                  std::vector<int>(image.RasterBits, image.RasterBits + rule.size * rule.size),
                  control.TransparentColor};
    // The raster now holds its own copy of the pixels. Closing frees the decoded image, so neither
    // image nor gif may be used after this.
    DGifCloseFile(gif, &error);

    if (!rule.clearBackground) {
        if (raster.clear != NO_TRANSPARENT_COLOR)
            complain(rule.file, "declares a transparent colour but must be solid");
        return;
    }
    if (raster.clear == NO_TRANSPARENT_COLOR) {
        complain(rule.file, "declares no transparent colour, so it would hide the field");
        return;
    }
    const int last = rule.size - 1;
    if (raster.opaque(0, 0) || raster.opaque(last, 0) || raster.opaque(0, last) ||
        raster.opaque(last, last))
        complain(rule.file, "its corners should be transparent");
    int drawn = 0;
    for (int pixel : raster.pixels)
        drawn += pixel != raster.clear;
    // Under 2% drawn counts as empty: a 60 x 60 picture needs 72 opaque pixels (72 * 50 = 3600),
    // an 11 x 11 one needs 3 (150 against 121).
    if (drawn * 50 < rule.size * rule.size)
        complain(rule.file, "is (nearly) empty");
    if (rule.facing)
        checkFacing(rule, raster);
}

// Builds the number from its last byte down: 0x44 0xAC gives 0xAC, then 0xAC44, which is 44100. Up
// to four bytes fit. The cast keeps a byte above 0x7F from spreading its sign into the higher
// bits.
std::uint32_t littleEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// samples must not be empty, since front and back are read, and rate must not be zero; checkSound
// sees to both. With one channel, samples over rate is the length: 11025 at 22050 Hz last 0.5 s.
void checkSamples(const SoundRule& rule, const std::vector<std::int16_t>& samples, int rate) {
    const double seconds = static_cast<double>(samples.size()) / rate;
    if (seconds < 0.05 || seconds > rule.longestSeconds)
        complain(rule.file, "lasts " + std::to_string(seconds) + " s, not up to " +
                                std::to_string(rule.longestSeconds) + " s");
    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    if (peak > loudestAllowed)
        complain(rule.file, "peaks at " + std::to_string(peak) + ", above 80% of full scale");
    if (peak < quietestPeak)
        complain(rule.file, "is (nearly) silent");
    if (std::abs(samples.front()) > clickThreshold || std::abs(samples.back()) > clickThreshold)
        complain(rule.file, "does not fade in and out, so it clicks");
}

void checkSound(const std::string& folder, const SoundRule& rule) {
    const std::string bytes = contentsOf(inFolder(folder, rule.file));
    RiffChunks chunks(bytes);
    if (!chunks.isStrictlyWave()) {
        complain(rule.file, "missing or not a WAV file");
        return;
    }
    constexpr int FORMAT_LENGTH = 16;
    bool cut = false;
    // The declared length and the bytes present are tested apart, as a chunk may declare 16 bytes
    // in a file that ends sooner.
    if (!chunks.find("fmt ", cut) || chunks.chunkLength() < FORMAT_LENGTH ||
        chunks.body(FORMAT_LENGTH).size() < FORMAT_LENGTH) {
        complain(rule.file, "has no complete format chunk");
        return;
    }
    const char* format = chunks.body(FORMAT_LENGTH).data();
    const bool pcm16Mono = littleEndian(format, 2) == 1 && littleEndian(format + 2, 2) == 1 &&
                           littleEndian(format + 14, 2) == 16;
    const auto rate = static_cast<int>(littleEndian(format + 4, 4));
    if (!pcm16Mono || (rate != 22050 && rate != 44100)) {
        complain(rule.file, "should be 16-bit PCM mono at 22050 or 44100 Hz");
        return;
    }
    if (!chunks.find("data", cut) || chunks.chunkCutShort()) {
        complain(rule.file, "has no complete data chunk");
        return;
    }
    const std::string_view data = chunks.body(chunks.chunkLength());
    // A last odd byte is dropped: 5 bytes make 2 samples. Bytes 0xFF 0xFF read as 65535 and become
    // -1 in the cast.
    std::vector<std::int16_t> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(littleEndian(&data[2 * i], 2));
    if (samples.empty())
        complain(rule.file, "has no samples");
    else
        checkSamples(rule, samples, rate);
}

} // namespace

// Exit status 0 means no problem, 1 at least one, and 2 a wrong command line, in which case
// nothing is checked.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_assets IMGDIR\n";
        return 2;
    }
    for (const PictureRule& rule : pictureRules)
        checkPicture(argv[1], rule);
    for (const SoundRule& rule : soundRules)
        checkSound(argv[1], rule);
    for (const std::string& problem : problems)
        std::cout << problem << '\n';
    // Counts the rules, 15 + 3 = 18, whether or not their files could be read.
    const std::size_t files = std::size(pictureRules) + std::size(soundRules);
    std::cout << files << " assets checked, " << problems.size() << " problem(s)\n";
    return problems.empty() ? 0 : 1;
}
