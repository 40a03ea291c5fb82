/*
 * Reads pictures and screenshots into plain pixel arrays and searches one for the other.
 * Sprite::load goes through SDL_image and marks the holes, and Screenshot::load reuses it but
 * keeps only colours. Matching runs through compare, which matchAt uses for a full account of one
 * place and findSprite for a quick yes or no at many.
 */
#include "Screenshot.h"
#include "SurfacePixel.h"
#include "shared/FreeWith.h"

#include <SDL_image.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t MISMATCHES_SHOWN = 5;

int opaqueCount(const Sprite& sprite) {
    int count = 0;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            count += sprite.at(x, y).opaque ? 1 : 0;
    return count;
}

} // namespace

std::string describe(Colour colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

// `pixels` holds width * height colours, row by row from the top; at() indexes it unchecked, which
// is why callers test contains() first wherever a position may lie outside.
Screenshot::Screenshot(int width, int height, std::vector<Colour> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Screenshot Screenshot::load(const std::string& path) {
    const Sprite picture = Sprite::load(path);
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            pixels.push_back(picture.at(x, y).colour);
    return Screenshot(picture.width(), picture.height(), std::move(pixels));
}

Screenshot Screenshot::area(int left, int top, int width, int height) const {
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            pixels.push_back(contains(x, y) ? at(x, y) : Colour{});
    return Screenshot(width, height, std::move(pixels));
}

// Reads only the top-left pixel of each block: with left 100 and scale 2, picture column 3 comes
// from x = 106. Whether the rest of the block agrees is for unevenBlock to tell.
Screenshot Screenshot::blocks(int left, int top, int scale, int width, int height) const {
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int shotX = left + x * scale;
            const int shotY = top + y * scale;
            pixels.push_back(contains(shotX, shotY) ? at(shotX, shotY) : Colour{});
        }
    return Screenshot(width, height, std::move(pixels));
}

std::optional<std::pair<int, int>> Screenshot::unevenBlock(int left, int top, int scale, int width,
                                                           int height) const {
    // Clamping to the screenshot keeps at() in range and x - left from going negative, so the
    // division below rounds down to the block's start: with left 10 and scale 3, x = 15 belongs to
    // the block at 13.
    for (int y = std::max(top, 0); y < std::min(top + height * scale, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width * scale, width_); ++x) {
            const int blockX = left + (x - left) / scale * scale;
            const int blockY = top + (y - top) / scale * scale;
            // A block whose corner lies off the screenshot has no pixel to compare with and is
            // passed over.
            if (contains(blockX, blockY) && !(at(x, y) == at(blockX, blockY)))
                return std::make_pair(blockX, blockY);
        }
    return std::nullopt;
}

std::optional<std::pair<int, int>> Screenshot::drawnOutside(int left, int top, int width,
                                                            int height) const {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            if (!inside && !(at(x, y) == Colour{}))
                return std::make_pair(x, y);
        }
    return std::nullopt;
}

void Screenshot::savePng(const std::string& path) const {
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface)
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond 3 * width bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Colour colour = at(x, y);
            row[3 * x] = colour.r;
            row[3 * x + 1] = colour.g;
            row[3 * x + 2] = colour.b;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

Sprite Sprite::load(const std::string& path) {
    const SurfacePtr surface(IMG_Load(path.c_str()));
    if (!surface)
        throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
    return fromSurface(surface.get(), path);
}

// Compares raw pixel values with the colour key, so that an opaque colour that
// happens to equal the transparent one's stays opaque.
Sprite Sprite::fromSurface(SDL_Surface* surface, std::string name) {
    Sprite sprite;
    sprite.name_ = std::move(name);
    sprite.width_ = surface->w;
    sprite.height_ = surface->h;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    // SDL requires the lock before the pixels of a run-length encoded surface are read directly.
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 raw = rawPixel(surface, x, y);
            Pixel pixel;
            SDL_GetRGB(raw, surface->format, &pixel.colour.r, &pixel.colour.g, &pixel.colour.b);
            // Without a colour key every pixel is opaque; an alpha channel makes no holes here.
            pixel.opaque = !keyed || raw != key;
            sprite.pixels_.push_back(pixel);
        }
    }
    SDL_UnlockSurface(surface);
    return sprite;
}

Sprite Sprite::scaled(int scale) const {
    Sprite sprite;
    sprite.name_ = name_ + " at " + std::to_string(scale) + "x";
    sprite.width_ = width_ * scale;
    sprite.height_ = height_ * scale;
    for (int y = 0; y < sprite.height_; ++y)
        for (int x = 0; x < sprite.width_; ++x)
            sprite.pixels_.push_back(at(x / scale, y / scale));
    return sprite;
}

namespace {

// Counts until more than `mismatchLimit` pixels differ, describing the first
// differences only if asked: a search compares tens of thousands of places, and
// building their descriptions took most of a minute under the sanitizer.
SpriteMatch compare(const Screenshot& shot, const Sprite& sprite, int left, int top,
                    int mismatchLimit, bool withDescriptions) {
    SpriteMatch match;
    int mismatches = 0;
    for (int y = 0; y < sprite.height() && mismatches <= mismatchLimit; ++y) {
        for (int x = 0; x < sprite.width() && mismatches <= mismatchLimit; ++x) {
            const Sprite::Pixel& expected = sprite.at(x, y);
            // Holes and pixels off the screenshot count neither as visible nor as mismatches, so
            // left and top may be negative.
            if (!expected.opaque || !shot.contains(left + x, top + y))
                continue;
            ++match.visible;
            const Colour got = shot.at(left + x, top + y);
            if (got == expected.colour) {
                ++match.matching;
                continue;
            }
            ++mismatches;
            if (withDescriptions && match.firstMismatches.size() < MISMATCHES_SHOWN)
                match.firstMismatches.push_back(
                    "(" + std::to_string(left + x) + ", " + std::to_string(top + y) +
                    ") expected " + describe(expected.colour) + ", got " + describe(got));
        }
    }
    return match;
}

} // namespace

SpriteMatch matchAt(const Screenshot& shot, const Sprite& sprite, int left, int top) {
    // No sprite reaches this limit, so the counts cover all of it.
    return compare(shot, sprite, left, top, INT_MAX, true);
}

std::vector<Place> findSprite(const Screenshot& shot, const Sprite& sprite, Place from, Place to,
                              double share) {
    const int opaque = opaqueCount(sprite);
    // Past this many mismatches a place cannot reach `share` even with the whole sprite visible,
    // so compare may stop early with partial counts. For 3600 opaque pixels and a share of 0.75
    // the limit is 900: with 901 wrong, at most 2699 match, short of the 2700 needed.
    const int mismatchLimit = static_cast<int>(opaque * (1 - share));
    std::vector<Place> found;
    for (int top = from.top; top <= to.top; ++top) {
        for (int left = from.left; left <= to.left; ++left) {
            const SpriteMatch match = compare(shot, sprite, left, top, mismatchLimit, false);
            // The first test rejects places at the edge where a few visible pixels happen to
            // match. A sprite with no opaque pixels passes it, but its share() is 0, so any
            // positive `share` finds nothing.
            if (match.visible >= opaque * share && match.share() >= share)
                found.push_back({left, top});
        }
    }
    return found;
}
