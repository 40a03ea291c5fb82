// The two tanks, drawn facing up and turned for the other three ways, so the
// four pictures of a tank are exactly the same machine.
#include "Assets.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace art {
namespace {

constexpr int spriteSize = 60;
constexpr float middle = spriteSize / 2.0f; // the barrel's line
constexpr int clearIndex = 0;

// Both tanks share one palette layout; only the colours differ.
constexpr Index outline = 1;
constexpr Ramp tread{2, 5};
constexpr Ramp body{7, 8};
constexpr Ramp accent{15, 3};

const std::vector<assetio::Rgb> playerColours = {
    {0, 0, 0},      {28, 18, 6}, // clear, outline
    {30, 27, 24},   {50, 45, 40},   {76, 69, 60},    {108, 98, 84},   {146, 134, 114}, // tread
    {86, 50, 6},    {128, 80, 10},  {172, 114, 18},  {212, 152, 30},                   // gold...
    {238, 188, 52}, {250, 214, 92}, {255, 236, 156}, {255, 251, 224},                  // ...body
    {170, 60, 10},  {255, 150, 40}, {255, 246, 200},                                   // lamps
};

const std::vector<assetio::Rgb> enemyColours = {
    {0, 0, 0},       {6, 12, 12}, // clear, outline
    {22, 26, 28},    {40, 46, 48},    {62, 70, 72},    {90, 100, 102},  {126, 136, 138}, // tread
    {36, 50, 46},    {54, 72, 66},    {76, 96, 88},    {100, 122, 112}, // grey-green
    {128, 150, 140}, {162, 182, 174}, {198, 214, 208}, {234, 242, 240}, // ...silver
    {110, 8, 8},     {225, 30, 22},   {255, 150, 130},                  // red eye
};

// Track links run across the track every `period` pixels: a dark gap, then a
// link lit along its leading edge. `chevron` bends each link into a V about
// the track's middle line `centreX`.
Shader treads(float top, float centreX, int period, float chevron) {
    return [=](const Fragment& f) {
        const int bend = roundToInt(std::fabs(f.x + 0.5f - centreX) * chevron);
        const int along = f.y - static_cast<int>(top) - bend;
        const int phase = ((along % period) + period) % period;
        int level = phase == 0 ? 0 : phase == 1 ? 4 : phase == 2 ? 3 : 2;
        if (f.inset < 1.0f)
            level += roundToInt(facingLight(f.normal)) - 1;
        return tread.level(level);
    };
}

// A low dome lit from the upper left: `low` .. `high` levels of the body ramp.
Shader dome(Vec centre, float radius, int low, int high) {
    constexpr float light[3] = {-0.42f, -0.62f, 0.66f};
    return [=](const Fragment& f) {
        const float dx = (f.x + 0.5f - centre.x) / radius;
        const float dy = (f.y + 0.5f - centre.y) / radius;
        const float z = 1.6f * std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
        const float size = std::sqrt(dx * dx + dy * dy + z * z);
        const float lambert = (dx * light[0] + dy * light[1] + z * light[2]) / size;
        int level = low + roundToInt(std::clamp(lambert, 0.0f, 1.0f) * (high - low));
        if (f.inset < 1.0f)
            level -= 1;
        return body.level(level);
    };
}

// A round bar lying along the picture's height, lit from the left.
Shader tube(float halfWidth, int base) {
    return [=](const Fragment& f) {
        const float across = (f.x + 0.5f - middle) / halfWidth;
        const int level = base + (across < -0.5f ? 2 : across < 0 ? 1 : across < 0.5f ? 0 : -1);
        return body.level(level);
    };
}

Shader flat(Index colour) {
    return [=](const Fragment&) { return colour; };
}

void drawTracks(Canvas& c, float top, float bottom, std::initializer_list<float> lefts,
                int linkPeriod, float chevron) {
    for (float left : lefts)
        c.paint(box({left, top}, {left + 12, bottom}, 2),
                treads(top, left + 6, linkPeriod, chevron), outline);
}

void drawPlayerHull(Canvas& c) {
    const Shape hull = convexPolygon(
        {{19, 9}, {41, 9}, {46, 14}, {46, 50}, {43, 54}, {17, 54}, {14, 50}, {14, 14}});
    const Shader plate = bevelled(body, 3, 1.5f, 2);
    const Shader withGlacis = [&](const Fragment& f) {
        if (f.inset >= 1.5f && f.y < 15)
            return body.level(4); // the sloped front plate catches more light
        return plate(f);
    };
    c.paint(hull, withGlacis, outline);
    for (int y = 45; y <= 51; y += 2) // engine deck grille
        c.paint(box({20, static_cast<float>(y)}, {40, y + 1.0f}), flat(body.level(1)));
    for (int y = 19; y <= 43; y += 6) { // bolts along the side plates
        for (int x : {17, 42}) {
            c.set(x, y, body.level(6));
            c.set(x + 1, y + 1, body.level(1));
        }
    }
    for (float x : {17.0f, 41.0f}) // headlamps
        c.paint(box({x, 10}, {x + 2, 12}), flat(accent.level(2)), outline);
}

void drawPlayerTurret(Canvas& c) {
    const Vec centre{middle, 32};
    const Shape turret = circle(centre, 11);
    c.paint(moved(turret, {1.5f, 1.5f}), flat(body.level(1))); // its shadow on the hull
    c.paint(turret, dome(centre, 11, 1, 7), outline);
    c.paint(box({25, 19}, {35, 23}, 1), bevelled(body, 3), outline);         // mantlet
    c.paint(circle({25.5f, 35}, 3.5f), bevelled(body, 4, 1.2f, 2), outline); // hatch
    c.paint(box({33, 25}, {36, 27}), flat(body.level(0)), outline);          // periscope
    c.paint(box({28, 4}, {32, 21}), tube(2, 3), outline);
    c.paint(box({27, 1}, {33, 6}), tube(3, 2), outline); // muzzle brake
}

Canvas playerTank() {
    Canvas c(spriteSize, spriteSize, clearIndex);
    drawTracks(c, 6, 56, {5, 43}, 4, 0);
    drawPlayerHull(c);
    drawPlayerTurret(c);
    return c;
}

// A wedge nose and straight flanks: an arrowhead beside the player's box.
void drawEnemyHull(Canvas& c) {
    const Shape hull = convexPolygon({{24, 9}, {36, 9}, {47, 20}, {47, 56}, {13, 56}, {13, 20}});
    const Shader armour = bevelled(body, 3, 2.5f, 2);
    const Shader withLouvres = [&](const Fragment& f) {
        if (f.inset >= 2.5f && f.y >= 47 && f.x % 3 == 0)
            return body.level(1); // engine louvres
        return armour(f);
    };
    c.paint(hull, withLouvres, outline);
    for (float x : {17.0f, 39.0f}) // exhausts
        c.paint(box({x, 51}, {x + 4, 55}, 1), flat(tread.level(1)), outline);
}

// A faceted turret set well back, its wide sloped faces lit one by one.
void drawEnemyTurret(Canvas& c) {
    const Shape turret = convexPolygon(
        {{26, 22}, {34, 22}, {41, 29}, {41, 41}, {37, 45}, {23, 45}, {19, 41}, {19, 29}});
    c.paint(moved(turret, {1, 2}), flat(body.level(1))); // its shadow on the hull
    c.paint(turret, bevelled(body, 4, 3.5f, 3), outline);
    c.paint(box({28, 31}, {32, 33}), flat(accent.level(1)), outline); // sensor eye
    c.set(28, 31, accent.level(2));
    c.paint(box({28, 2}, {32, 24}), tube(2, 4), outline);
    c.paint(box({27, 11}, {33, 16}, 1), tube(3, 3), outline); // fume extractor
}

Canvas enemyTank() {
    Canvas c(spriteSize, spriteSize, clearIndex);
    drawTracks(c, 7, 57, {3, 45}, 5, 0.7f);
    drawEnemyHull(c);
    drawEnemyTurret(c);
    return c;
}

std::vector<Picture> fourWays(const std::string& name, Canvas up,
                              const std::vector<assetio::Rgb>& colours) {
    std::vector<Picture> pictures;
    const Canvas right = up.rotatedClockwise();
    const Canvas down = right.rotatedClockwise();
    const Canvas left = down.rotatedClockwise();
    for (const auto& [letter, canvas] :
         {std::pair<char, const Canvas*>{'U', &up}, {'D', &down}, {'L', &left}, {'R', &right}})
        pictures.push_back({name + letter + ".gif", canvas->toImage(colours, clearIndex)});
    return pictures;
}

} // namespace

std::vector<Picture> tankPictures() {
    std::vector<Picture> all = fourWays("p1tank", playerTank(), playerColours);
    for (Picture& picture : fourWays("enemy1", enemyTank(), enemyColours))
        all.push_back(std::move(picture));
    return all;
}

} // namespace art
