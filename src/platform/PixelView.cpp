/*
 * Draws the field through an SDL renderer sized in real pixels. The constructor makes the renderer
 * and one streaming texture, and each show uploads the field into it, asks placeField for scale
 * and offset, and presents. The texture is fixed to the first field's size and format, so later
 * fields must match both.
 */
#include "platform/PixelView.h"

#include "platform/SilencedStream.h"
#include "platform/Upscale.h"
#include "shared/GameError.h"

#include <string>

namespace {

// Mesa's lines while it looks for a GPU are hushed, as for the window's surface.
SDL_Renderer* rendererOf(SDL_Window* window) {
    const SilencedStream libraryLines(SilencedStream::Error);
    return SDL_CreateRenderer(window, -1, 0);
}

} // namespace

PixelView::PixelView(SDL_Window* window, const SDL_Surface* field, SDL_Color border)
    : renderer_(rendererOf(window)), border_(border) {
    if (!renderer_)
        throw GameError(std::string("cannot draw in the window's pixels: ") + SDL_GetError());
    texture_.reset(SDL_CreateTexture(renderer_.get(), field->format->format,
                                     SDL_TEXTUREACCESS_STREAMING, field->w, field->h));
    if (!texture_)
        throw GameError(std::string("cannot make the battlefield's texture: ") + SDL_GetError());
    // Nearest sampling keeps the enlarged pixels hard-edged instead of blending neighbours.
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
}

// Comparing widths is enough to tell: 800 points over 1600 pixels says yes, equal numbers say no.
bool PixelView::wanted(SDL_Window* window) {
    int points = 0;
    int pixels = 0;
    int unused = 0;
    SDL_GetWindowSize(window, &points, &unused);
    SDL_GetWindowSizeInPixels(window, &pixels, &unused);
    return pixels > points;
}

// The output's size is asked for each frame: it follows the window's size and
// the output's scale without any event.
void PixelView::show(const SDL_Surface* field) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0 ||
        SDL_UpdateTexture(texture_.get(), nullptr, field->pixels, field->pitch) != 0)
        return;
    // A 640x400 field in 1600x1000 pixels gets scale 2, left 160 and top 100.
    const Placement at = placeField(width, height, field->w, field->h);
    const SDL_Rect placed{at.left, at.top, field->w * at.scale, field->h * at.scale};
    SDL_SetRenderDrawColor(renderer_.get(), border_.r, border_.g, border_.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &placed);
    SDL_RenderPresent(renderer_.get());
}
