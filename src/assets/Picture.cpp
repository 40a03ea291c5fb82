#include "assets/Picture.h"

#include "assets/AssetBytes.h"
#include "formats/GifBlocks.h"
#include "shared/GameError.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <memory>

// The runs of entries other than the transparent one, row by row.
std::vector<Picture::Run> Picture::drawnRuns(SDL_Surface& indexed) {
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(&indexed, &key) == 0;
    const auto drawn = [keyed, key](Uint8 entry) { return !keyed || entry != key; };
    std::vector<Run> runs;
    for (int y = 0; y < indexed.h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(indexed.pixels) + y * indexed.pitch;
        for (int x = 0; x < indexed.w;) {
            const int start = int(std::find_if(row + x, row + indexed.w, drawn) - row);
            x = int(std::find_if_not(row + start, row + indexed.w, drawn) - row);
            if (x > start)
                runs.push_back({y, start, x - start});
        }
    }
    return runs;
}

Picture Picture::load(const std::string& path, SDL_Surface* target) {
    return decode(path, assetBytes(path), target);
}

// The file's own blocks and codes are checked first: SDL_image shows a GIF
// that is cut short without a word, and mishandles some damaged ones.
Picture Picture::decode(const std::string& path, const std::string& bytes, SDL_Surface* target) {
    if (const char* fault = gifFault(bytes))
        throw cannotLoad(path, fault);
    // Only the GIF decoder sees the bytes. SDL_image picks a decoder by what the
    // bytes hold, not by the name, and some of its others spend gigabytes on a
    // file of a few bytes.
    const std::unique_ptr<SDL_RWops, FreeWith<SDL_RWclose>> source(
        SDL_RWFromConstMem(bytes.data(), int(bytes.size())));
    Picture picture(SurfacePtr(source ? IMG_LoadGIF_RW(source.get()) : nullptr));
    if (!picture.decoded_)
        throw cannotLoad(path, IMG_GetError());
    if (target)
        picture.prepareFor(*target);
    return picture;
}

Picture Picture::adopt(SDL_Surface* surface) {
    return Picture(SurfacePtr(surface));
}

// A GIF's pixels are palette entries, which SDL would convert on every draw; in
// the target's own format its drawn runs are plain copies. SDL's run-length blit
// would do the same, but it encodes on the first draw onto each target, which
// allocates in the middle of a frame, and how it keeps that encoding differs
// between SDL 2 and SDL 3. Other pictures are left to SDL.
void Picture::prepareFor(const SDL_Surface& target) {
    if (decoded_->format->BitsPerPixel != 8 || !decoded_->format->palette)
        return;
    converted_.reset(SDL_ConvertSurface(decoded_.get(), target.format, 0));
    if (converted_)
        runs_ = drawnRuns(*decoded_);
}

void Picture::flattenOnto(const SDL_Surface& target, SDL_Color background) {
    const SDL_PixelFormat& format = *target.format;
    SurfacePtr flat(
        SDL_CreateRGBSurfaceWithFormat(0, width(), height(), format.BitsPerPixel, format.format));
    if (!flat)
        return; // drawn by SDL's blend each time instead
    SDL_FillRect(flat.get(), nullptr,
                 SDL_MapRGB(flat->format, background.r, background.g, background.b));
    SDL_BlitSurface(decoded_.get(), nullptr, flat.get(), nullptr);
    converted_ = std::move(flat);
    runs_.clear();
    for (int y = 0; y < height(); ++y)
        runs_.push_back({y, 0, width()});
}

void Picture::draw(SDL_Surface* target, int left, int top) const {
    if (drawsRunsOn(*target)) {
        drawRuns(*target, left, top);
        return;
    }
    SDL_Rect where{left, top, 0, 0};
    SDL_BlitSurface(decoded_.get(), nullptr, target, &where);
}

bool Picture::drawsRunsOn(const SDL_Surface& target) const {
    return converted_ && target.format->format == converted_->format->format &&
           !SDL_MUSTLOCK(&target);
}

void Picture::drawRuns(SDL_Surface& target, int left, int top) const {
    const SDL_Rect& clip = target.clip_rect;
    const int bytes = converted_->format->BytesPerPixel;
    const auto* source = static_cast<const Uint8*>(converted_->pixels);
    auto* dest = static_cast<Uint8*>(target.pixels);
    for (const Run& run : runs_) {
        const int y = top + run.y;
        const int from = std::max(left + run.x, clip.x);
        const int to = std::min(left + run.x + run.length, clip.x + clip.w);
        if (y < clip.y || y >= clip.y + clip.h || from >= to)
            continue;
        std::memcpy(dest + y * target.pitch + from * bytes,
                    source + run.y * converted_->pitch + (from - left) * bytes,
                    std::size_t(to - from) * bytes);
    }
}
