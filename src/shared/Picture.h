#pragma once

#include "shared/SdlDeleter.h"

#include <SDL.h>
#include <string>
#include <utility>

// An image with its size, drawn unscaled with its top-left corner at a point.
// Owns its surface; moving it moves the ownership.
class Picture {
public:
    Picture() = default;

    // Loads the first image of a GIF file, converted for drawing on `target`
    // (kept as decoded while there is no target); throws GameError naming the
    // path and the library's reason.
    static Picture load(const std::string& path, SDL_Surface* target);
    // The same from the file's bytes, read already; `path` names it in errors.
    static Picture decode(const std::string& path, const std::string& bytes, SDL_Surface* target);
    // Takes ownership of an already made surface, such as rendered text, as it is.
    static Picture adopt(SDL_Surface* surface);

    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Surface* surface() const { return surface_.get(); }

    // Clipped to the target; transparent pixels are left as they were.
    void draw(SDL_Surface* target, int left, int top) const;

private:
    explicit Picture(SurfacePtr surface) : surface_(std::move(surface)) {}

    SurfacePtr surface_;
};
