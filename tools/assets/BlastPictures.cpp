// The explosion, five frames: a flash, a growing fireball, the fireball
// breaking up, smoke, and the last wisps. Fire and smoke are fields of
// seeded value noise shaped by the distance from the blast's centre.
#include "Assets.h"
#include "Canvas.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {
namespace {

constexpr int frameSize = 60;
constexpr Vec centre{frameSize / 2.0f, frameSize / 2.0f};
constexpr Index clearIndex = 0;
constexpr Ramp fire{1, 7};
constexpr Ramp smoke{8, 5};

const std::vector<assetio::Rgb> blastColours = {
    {0, 0, 0},                                                        // clear
    {92, 16, 6},    {168, 34, 8},    {226, 82, 12},   {255, 142, 26}, // fire, from embers
    {255, 206, 64}, {255, 240, 164}, {255, 255, 246},                 // to white heat
    {34, 30, 28},   {56, 50, 46},    {84, 76, 70},    {116, 108, 100}, {154, 146, 136}, // smoke
};

struct Frame {
    float fireReach;   // radius at which the fire's heat runs out
    float heat;        // heat at the centre; 1 is yellow, above that white
    float breakup;     // 0: a solid ball; higher: noise eats holes in it
    float smokeReach;  // radius of the smoke cloud, 0 for none
    float smokeAmount; // how thick the smoke is
    float rise;        // how far the smoke has drifted up
    float grain;       // size of the smoke's puffs
    bool rays;         // a flash's spikes of light, eight ways
    int sparks;        // flying bits of burning debris
    std::uint32_t seed;
};

constexpr Frame frames[] = {
    {15, 1.9f, 0.0f, 0, 0, 0, 1, true, 0, 11u},         // flash
    {23, 1.55f, 0.1f, 0, 0, 0, 1, false, 10, 23u},      // growing fireball
    {27, 1.05f, 0.55f, 28, 0.8f, 1, 7, false, 16, 37u}, // breaking up
    {24, 0.5f, 0.8f, 28, 1.25f, 3, 7, false, 5, 41u},   // smoke, embers inside
    {0, 0, 0, 25, 0.5f, 7, 4.5f, false, 0, 59u},        // last wisps
};

float distanceFrom(Vec a, Vec b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// How hot the fire is at p: below 0.12 nothing burns, from 1 up it is white.
float fireHeat(const Frame& frame, Vec p) {
    if (frame.fireReach <= 0)
        return 0;
    const float d = distanceFrom(p, centre) / frame.fireReach;
    const float lumps = fractalNoise(p.x / 6.0f, p.y / 6.0f, frame.seed, 3) - 0.5f;
    const float holes = fractalNoise(p.x / 4.0f, p.y / 4.0f, frame.seed + 5u, 2);
    return frame.heat * (1 - d) + lumps * 0.9f - frame.breakup * (1 - holes) * 0.9f;
}

// How thick the smoke is at p: below 0.25 it is clear air.
float smokeDensity(const Frame& frame, Vec p) {
    if (frame.smokeReach <= 0)
        return 0;
    const Vec middle{centre.x, centre.y - frame.rise};
    const float d = distanceFrom(p, middle) / frame.smokeReach;
    const float billows =
        fractalNoise(p.x / frame.grain, (p.y + frame.rise) / frame.grain, frame.seed + 9u, 3);
    return frame.smokeAmount * (1 - d) + (billows - 0.5f) * 1.2f;
}

// The flash's spikes: bright along four lines through the middle, the upright
// and level ones longer than the diagonals.
float rayHeat(const Frame& frame, Vec p) {
    constexpr float halfSqrt2 = 0.70710678f;
    constexpr Vec directions[] = {{1, 0}, {halfSqrt2, halfSqrt2}, {0, 1}, {-halfSqrt2, halfSqrt2}};
    if (!frame.rays)
        return 0;
    const Vec offset{p.x - centre.x, p.y - centre.y};
    float best = 0;
    for (const Vec& along : directions) {
        const float across = std::fabs(offset.x * along.y - offset.y * along.x);
        const float reach = std::fabs(offset.x * along.x + offset.y * along.y);
        const float length =
            along.x * along.y != 0 ? 19.0f : 27.0f; // level and upright reach further
        best =
            std::max(best, std::max(0.0f, 1 - across / 1.6f) * std::max(0.0f, 1 - reach / length));
    }
    return best * 1.4f;
}

Index colourAt(const Frame& frame, Vec p) {
    const float heat = std::max(fireHeat(frame, p), rayHeat(frame, p));
    if (heat > 0.12f)
        return fire.level(static_cast<int>(std::min(heat, 1.0f) * 6.99f));
    // Smoke thins out towards the picture's border instead of being cut off by it.
    const float border = std::min(std::min(p.x, frameSize - p.x), std::min(p.y, frameSize - p.y));
    const float density = smokeDensity(frame, p) - std::max(0.0f, 4 - border) * 0.15f;
    if (density > 0.25f) {
        // Puffs are lit from the upper left like everything else.
        const float lit = (centre.x - p.x + centre.y - frame.rise - p.y) / 40.0f;
        return smoke.level(static_cast<int>((density - 0.25f) * 5 + lit * 2 + 1));
    }
    return clearIndex;
}

void scatterSparks(Canvas& c, const Frame& frame) {
    XorShift random(frame.seed * 2654435761u);
    for (int i = 0; i < frame.sparks; ++i) {
        Vec direction;
        float size;
        do {
            direction = {random.signedUnit(), random.signedUnit()};
            size = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        } while (size < 0.2f || size > 1);
        direction = {direction.x / size, direction.y / size};
        const float reach = frame.fireReach * (0.85f + 0.4f * random.unit());
        // A short streak: hot head, cooler tail behind it.
        for (int step = 0; step < 3; ++step) {
            const float r = std::min(reach - step * 1.5f, 29.0f);
            const int x = static_cast<int>(std::floor(centre.x + direction.x * r));
            const int y = static_cast<int>(std::floor(centre.y + direction.y * r));
            c.set(x, y, fire.level(5 - 2 * step));
        }
    }
}

Canvas drawFrame(const Frame& frame) {
    Canvas c(frameSize, frameSize, clearIndex);
    for (int y = 0; y < frameSize; ++y)
        for (int x = 0; x < frameSize; ++x)
            c.set(x, y, colourAt(frame, {x + 0.5f, y + 0.5f}));
    scatterSparks(c, frame);
    return c;
}

} // namespace

std::vector<Picture> blastPictures() {
    std::vector<Picture> pictures;
    int number = 0;
    for (const Frame& frame : frames)
        pictures.push_back({"blast" + std::to_string(number++) + ".gif",
                            drawFrame(frame).toImage(blastColours, clearIndex)});
    return pictures;
}

} // namespace art
