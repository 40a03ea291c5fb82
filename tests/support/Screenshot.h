#pragma once

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Colour& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

std::string describe(Colour colour);

// A window's or a screen's pixels as read back from the display server.
class Screenshot {
public:
    Screenshot(int width, int height, std::vector<Colour> pixels);
    // Reads a picture file, such as a PNG a screenshot tool wrote; throws when it cannot.
    static Screenshot load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // The part of width x height pixels from (left, top), such as one window
    // of a whole screen; pixels beyond this screenshot's edges come out black.
    Screenshot area(int left, int top, int width, int height) const;
    // What a picture of width x height pixels shown in square blocks of `scale`
    // pixels from (left, top) was: one pixel of each block. Blocks beyond this
    // screenshot's edges come out black.
    Screenshot blocks(int left, int top, int scale, int width, int height) const;
    // The top-left corner of the first of those blocks whose pixels differ.
    std::optional<std::pair<int, int>> unevenBlock(int left, int top, int scale, int width,
                                                   int height) const;
    // The first pixel outside width x height pixels from (left, top) that is not black.
    std::optional<std::pair<int, int>> drawnOutside(int left, int top, int width, int height) const;
    // Throws when the file cannot be written.
    void savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// A picture as the game draws it: the pixels of its transparent colour are holes.
class Sprite {
public:
    struct Pixel {
        Colour colour;
        bool opaque = false;
    };

    // Loads a picture with SDL_image, as the game does; throws when it cannot.
    static Sprite load(const std::string& path);
    // Takes every pixel of `surface`, leaving holes only at a colour key.
    static Sprite fromSurface(SDL_Surface* surface, std::string name);
    // This sprite with each pixel a square block of `scale` pixels.
    Sprite scaled(int scale) const;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const Pixel& at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// How much of a sprite a screenshot shows with the sprite's top-left corner at
// (left, top). Only opaque pixels count; those outside the screenshot are not
// visible and not compared.
struct SpriteMatch {
    int visible = 0;
    int matching = 0;
    std::vector<std::string> firstMismatches; // "(x, y) expected (r, g, b), got (r, g, b)"

    double share() const { return visible ? static_cast<double>(matching) / visible : 0; }
};

SpriteMatch matchAt(const Screenshot& shot, const Sprite& sprite, int left, int top);

struct Place {
    int left;
    int top;
};

// Every place in the area where at least `share` of the sprite's visible opaque
// pixels match, and at least `share` of its opaque pixels are visible.
std::vector<Place> findSprite(const Screenshot& shot, const Sprite& sprite, Place from, Place to,
                              double share);
