// The shell and the steel wall block.
#include "Assets.h"
#include "Canvas.h"
#include "Noise.h"

#include <cmath>
#include <string>

namespace art {
namespace {

// The shell, white hot in the middle; '.' is the clear field around it.
const std::vector<std::string> shellMap = {
    "...rrrrr...", //
    "..rooooor..", //
    ".rooyyyoor.", //
    "rooylllyoor", //
    "roylwwwlyor", //
    "roylwwwlyor", //
    "roylwwwlyor", //
    "rooylllyoor", //
    ".rooyyyoor.", //
    "..rooooor..", //
    "...rrrrr...", //
};

const std::vector<assetio::Rgb> shellColours = {
    {0, 0, 0},      {196, 70, 8},    {255, 146, 24},  // clear, rim, orange
    {255, 218, 64}, {255, 246, 176}, {255, 255, 255}, // yellow, pale, white
};

Index shellKey(char c) {
    const std::string keys = ".roylw";
    return static_cast<Index>(keys.find(c));
}

constexpr int blockSize = 60;
constexpr float frameWidth = 7;
constexpr Ramp steel{1, 8};

const std::vector<assetio::Rgb> steelColours = {
    {14, 16, 20},                                                       // seams
    {34, 38, 46},    {52, 58, 68},    {72, 80, 92},    {96, 104, 118},  // steel,
    {122, 132, 146}, {152, 162, 176}, {186, 194, 206}, {226, 232, 240}, // dark to light
};

// A domed rivet head, light on its upper left, with its shadow to the lower right.
const std::vector<std::string> rivetMap = {
    " 87 ", //
    "8776", //
    "7654", //
    " 542", //
};

Index rivetKey(char c) {
    return steel.level(c - '0' - 1);
}

// Brushed metal: streaks stretched along the plate, plus two diagonal bands of
// sheen, each shifting the shade by a level.
Shader brushedPlate(int base) {
    const Shader rim = bevelled(steel, base, 1.5f, -2); // sunk in: the rim's light is reversed
    return [=](const Fragment& f) {
        if (f.inset < 1.5f)
            return rim(f);
        const float streak = fractalNoise(f.x / 14.0f, f.y / 1.1f, 7u, 2);
        int level = base + (streak > 0.7f ? 1 : streak < 0.3f ? -1 : 0);
        const float diagonal = static_cast<float>(f.x - f.y);
        if (std::fabs(diagonal + 10) < 6 || std::fabs(diagonal - 8) < 2)
            level += 1;
        return steel.level(level);
    };
}

Picture shell() {
    Canvas c(static_cast<int>(shellMap.size()), static_cast<int>(shellMap.size()));
    c.stamp(0, 0, shellMap, shellKey);
    return {"enemymissile.gif", c.toImage(shellColours, 0)};
}

Picture steelBlock() {
    Canvas c(blockSize, blockSize);
    c.paint(box({0, 0}, {blockSize, blockSize}), bevelled(steel, 5, 2.5f, 3));
    c.paint(box({frameWidth, frameWidth}, {blockSize - frameWidth, blockSize - frameWidth}),
            brushedPlate(4), 0);
    const int rivetStep = 13;
    for (int along = 4; along <= 56; along += rivetStep) {
        for (const auto& [x, y] :
             {std::pair{along, 4}, std::pair{along, 56}, std::pair{4, along}, std::pair{56, along}})
            c.stamp(x - 2, y - 2, rivetMap, rivetKey);
    }
    return {"steels.gif", c.toImage(steelColours, -1)};
}

} // namespace

std::vector<Picture> propPictures() {
    return {shell(), steelBlock()};
}

} // namespace art
