#pragma once

#include "AssetIO.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Drawing on palette-indexed pixels. Shapes are signed distance functions in
// pixel units (negative inside), sampled at pixel centres, so one shape gives
// both the pixels it covers and, near its edge, the way the edge faces, which
// is what the bevel shading needs.
namespace art {

using Index = std::uint8_t;

struct Vec {
    float x = 0, y = 0;
};

using Shape = std::function<float(Vec)>;

// One covered pixel as a shader sees it.
struct Fragment {
    int x = 0, y = 0;
    float inset = 0; // distance from the shape's edge, inwards
    Vec normal;      // unit vector pointing out of the shape at the nearest edge
};

using Shader = std::function<Index(const Fragment&)>;

class Canvas {
public:
    Canvas(int width, int height, Index fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Index at(int x, int y) const { return pixels_[offset(x, y)]; }
    void set(int x, int y, Index colour); // pixels off the canvas are ignored

    // Paints the shape, first ringing it with `outlineColour` (if >= 0) on the
    // pixels just outside it that touch it side by side.
    void paint(const Shape& shape, const Shader& shader, int outlineColour = -1);

    // Draws a text pixel map with its top-left at (left, top): each character
    // is looked up in `key`, a space leaves the pixel as it is.
    void stamp(int left, int top, const std::vector<std::string>& rows,
               const std::function<Index(char)>& key);

    Canvas rotatedClockwise() const;
    assetio::IndexedImage toImage(const std::vector<assetio::Rgb>& palette,
                                  int transparentIndex) const;

private:
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<Index> pixels_;
};

// A run of palette entries from dark to light; level() clamps so shaders can
// add and subtract freely.
struct Ramp {
    Index first = 0;
    int count = 1;
    Index level(int n) const;
};

// Shapes.
Shape circle(Vec centre, float radius);
Shape box(Vec topLeft, Vec bottomRight, float cornerRadius = 0);
Shape convexPolygon(std::vector<Vec> corners); // corners clockwise on screen (y down)
Shape moved(Shape shape, Vec by);

// Rounds halves up, the same on every machine.
int roundToInt(float value);

// Shading.
// Which way light falls on the pictures: from the upper left, mostly from above.
constexpr Vec toLight{-0.5547f, -0.8321f};
float facingLight(Vec normal); // -1 (edge faces away from the light) .. 1

// A plate with a bevelled rim: flat `base` inside, the rim lit or shadowed by
// up to `contrast` levels according to which way it faces.
Shader bevelled(Ramp ramp, int base, float rimWidth = 1.5f, int contrast = 2);

} // namespace art
