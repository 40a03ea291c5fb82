/*
 * Turns distance functions into palette indices. The shape builders return closures, paint samples
 * one over the whole canvas, and a shader such as the bevel picks a ramp level for each covered
 * pixel from its depth and the direction of its edge. Drawing goes through set, which clips, so
 * shapes and stamps may overhang the border. A finished canvas can be turned or copied out as an
 * image for the GIF writer.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {
namespace {

float length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Distance grows outwards, so its gradient points out of the shape. It is estimated from samples
// half a pixel to either side on both axes, then scaled to length one.
Vec outwardNormal(const Shape& shape, Vec p) {
    constexpr float step = 0.5f;
    const Vec gradient{shape({p.x + step, p.y}) - shape({p.x - step, p.y}),
                       shape({p.x, p.y + step}) - shape({p.x, p.y - step})};
    const float size = length(gradient);
    if (size == 0)
        return {0, -1}; // a flat spot (the middle of a disc): call it facing up
    return {gradient.x / size, gradient.y / size};
}

} // namespace

Canvas::Canvas(int width, int height, Index fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::set(int x, int y, Index colour) {
    if (contains(x, y))
        pixels_[offset(x, y)] = colour;
}

void Canvas::paint(const Shape& shape, const Shader& shader, int outlineColour) {
    // The whole canvas is sampled up front because the outline test below also looks at neighbours
    // to the right and below. A distance of exactly 0 counts as outside.
    std::vector<float> distance(pixels_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            distance[offset(x, y)] = shape({x + 0.5f, y + 0.5f});
    auto inside = [&](int x, int y) { return contains(x, y) && distance[offset(x, y)] < 0; };

    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (inside(x, y)) {
                const Vec centre{x + 0.5f, y + 0.5f};
                set(x, y, shader({x, y, -distance[offset(x, y)], outwardNormal(shape, centre)}));
            } else if (outlineColour >= 0 && (inside(x - 1, y) || inside(x + 1, y) ||
                                              inside(x, y - 1) || inside(x, y + 1))) {
                set(x, y, static_cast<Index>(outlineColour));
            }
        }
    }
}

void Canvas::stamp(int left, int top, const std::vector<std::string>& rows,
                   const std::function<Index(char)>& key) {
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            if (rows[row][column] != ' ')
                set(left + static_cast<int>(column), top + static_cast<int>(row),
                    key(rows[row][column]));
}

Canvas Canvas::rotatedClockwise() const {
    Canvas turned(height_, width_);
    // The source is found for each target pixel: in a 3 x 3 canvas the old top-left (0, 0) lands
    // at x = 2, y = 0, the top right. Width and height swap.
    for (int y = 0; y < turned.height_; ++y)
        for (int x = 0; x < turned.width_; ++x)
            turned.set(x, y, at(y, height_ - 1 - x));
    return turned;
}

assetio::IndexedImage Canvas::toImage(const std::vector<assetio::Rgb>& palette,
                                      int transparentIndex) const {
    assetio::IndexedImage image;
    image.width = width_;
    image.height = height_;
    image.palette = palette;
    image.pixels = pixels_;
    image.transparentIndex = transparentIndex;
    return image;
}

// Needs count to be at least 1. With first 8 and count 5, level(9) gives 12 and level(-3) gives 8.
Index Ramp::level(int n) const {
    return static_cast<Index>(first + std::clamp(n, 0, count - 1));
}

Shape circle(Vec centre, float radius) {
    return [=](Vec p) { return length({p.x - centre.x, p.y - centre.y}) - radius; };
}

Shape box(Vec topLeft, Vec bottomRight, float cornerRadius) {
    const Vec centre{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
    // The core is shrunk by the corner radius, and subtracting that radius from the distance later
    // grows it back with round corners.
    const Vec half{(bottomRight.x - topLeft.x) / 2 - cornerRadius,
                   (bottomRight.y - topLeft.y) / 2 - cornerRadius};
    return [=](Vec p) {
        // Taking absolute values folds the four quadrants into one. For a sharp 10 x 10 box the
        // centre gives q = (-5, -5) and a distance of -5.
        const Vec q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
        const float outside = length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)});
        return outside + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Shape convexPolygon(std::vector<Vec> corners) {
    // Distance past the farthest-out edge line: exact inside, close enough
    // just outside, which is all that painting looks at.
    return [corners = std::move(corners)](Vec p) {
        float worst = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec a = corners[i];
            const Vec b = corners[(i + 1) % corners.size()];
            const float size = length({b.x - a.x, b.y - a.y});
            // Turns the edge's direction into its outward normal: a top edge running right, (1,
            // 0), gives (0, -1), which is up on screen. Corners in the other order would swap
            // inside and outside, and neighbouring corners must differ or size is 0.
            const Vec out{(b.y - a.y) / size, -(b.x - a.x) / size};
            worst = std::max(worst, (p.x - a.x) * out.x + (p.y - a.y) * out.y);
        }
        return worst;
    };
}

Shape moved(Shape shape, Vec by) {
    // Moves the queried point back instead of moving the shape.
    return [shape = std::move(shape), by](Vec p) { return shape({p.x - by.x, p.y - by.y}); };
}

int roundToInt(float value) {
    // -1.5 becomes -1 here, where std::round would give -2.
    return static_cast<int>(std::floor(value + 0.5f));
}

float facingLight(Vec normal) {
    return normal.x * toLight.x + normal.y * toLight.y;
}

Shader bevelled(Ramp ramp, int base, float rimWidth, int contrast) {
    return [=](const Fragment& f) {
        if (f.inset >= rimWidth)
            return ramp.level(base);
        // With contrast 2, an edge facing straight up gets 0.83 * 2 = 1.66, so two levels lighter;
        // one facing down gets two levels darker.
        return ramp.level(base + roundToInt(facingLight(f.normal) * contrast));
    };
}

} // namespace art
