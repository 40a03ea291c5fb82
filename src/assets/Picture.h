#pragma once

#include "shared/FreeWith.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// An image with its size, drawn unscaled with its top-left corner at a point.
// Owns its surfaces; moving it moves the ownership.
class Picture {
public:
    Picture() = default;

    // Loads the first image of a GIF file, made ready to be drawn on surfaces of
    // `target`'s format (or of any format, more slowly, while there is no
    // target); throws GameError naming the path and the library's reason.
    static Picture load(const std::string& path, SDL_Surface* target);
    // Loads each of `paths`, in their order.
    template <std::size_t Count>
    static std::array<Picture, Count> loadAll(const std::array<const char*, Count>& paths,
                                              SDL_Surface* target) {
        std::array<Picture, Count> pictures;
        for (std::size_t i = 0; i < Count; ++i)
            pictures[i] = load(paths[i], target);
        return pictures;
    }
    // The same from the file's bytes, read already; `path` names it in errors.
    static Picture decode(const std::string& path, const std::string& bytes, SDL_Surface* target);
    // Takes ownership of an already made surface, such as rendered text, as it is.
    static Picture adopt(SDL_Surface* surface);

    int width() const { return decoded_ ? decoded_->w : 0; }
    int height() const { return decoded_ ? decoded_->h : 0; }
    // As decoded, with its transparent colour.
    SDL_Surface* surface() const { return decoded_.get(); }

    // Blends the picture once onto a plain `background` in `target`'s format, for
    // a picture that only ever lands on that colour: it is then drawn as a plain
    // copy, with the very pixels the blend would give each time.
    void flattenOnto(const SDL_Surface& target, SDL_Color background);

    // Clipped to the target; transparent pixels are left as they were.
    void draw(SDL_Surface* target, int left, int top) const;

private:
    // Drawn pixels side by side in one row of the picture.
    struct Run {
        int y;
        int x;
        int length;
    };

    explicit Picture(SurfacePtr decoded) : decoded_(std::move(decoded)) {}

    static std::vector<Run> drawnRuns(SDL_Surface& indexed);
    void prepareFor(const SDL_Surface& target);
    bool drawsRunsOn(const SDL_Surface& target) const;
    void drawRuns(SDL_Surface& target, int left, int top) const;

    SurfacePtr decoded_;
    // The drawn pixels in the target's format, copied run by run.
    SurfacePtr converted_;
    std::vector<Run> runs_;
};
