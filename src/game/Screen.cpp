#include "game/Screen.h"

#include "shared/GameError.h"
#include "shared/SilencedStream.h"
#include "shared/WindowFill.h"

#include <string>

namespace {

// Where the window has no plain framebuffer (Wayland) SDL makes its surface with
// a renderer, and Mesa writes lines of its own while it looks for a GPU that a
// remote or headless session lacks; the game says its own line if this fails.
SDL_Surface* surfaceOf(SDL_Window* window) {
    const SilencedStream libraryLines(STDERR_FILENO);
    return SDL_GetWindowSurface(window);
}

} // namespace

void Screen::open(int width, int height) {
    width_ = width;
    height_ = height;
    view_.reset();
    field_.reset();
    shown_ = drawing_ = nullptr;
    stale_ = false;
    // On a HiDPI output the window then has the output's real pixels, which the
    // field is scaled into crisply instead of by the compositor.
    window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                   height, SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_)
        throw GameError(std::string("cannot open the window: ") + SDL_GetError());
    if (PixelView::wanted(window_.get())) {
        makeField(SDL_PIXELFORMAT_RGB888);
        view_ = std::make_unique<PixelView>(window_.get(), field_.get());
        return;
    }
    shown_ = drawing_ = surfaceOf(window_.get());
    if (!shown_)
        throw GameError(std::string("cannot get the window's surface: ") + SDL_GetError());
}

// SDL lets go of the window's surface when the window changes size; the next
// present takes the new one.
void Screen::noteEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        stale_ = true;
}

// A failed update is SDL's other way of saying the surface has gone: sdl2-compat
// drops a window's first size change, which on Wayland may be the compositor's
// first configure, and that is how it shows.
void Screen::present() {
    if (view_) {
        view_->show(field_.get());
        return;
    }
    if (stale_)
        refit();
    if (show()) {
        stale_ = false;
        return;
    }
    refit();
    stale_ = !show();
}

bool Screen::show() {
    if (!shown_)
        return false;
    if (field_)
        copyPlaced(field_.get(), shown_, placement_);
    return SDL_UpdateWindowSurface(window_.get()) == 0;
}

void Screen::refit() {
    keepFrameAside();
    shown_ = surfaceOf(window_.get());
    if (!shown_)
        return;
    if (fitsWindow()) {
        SDL_BlitSurface(field_.get(), nullptr, shown_, nullptr);
        field_.reset();
        drawing_ = shown_;
        return;
    }
    placement_ = placeField(shown_->w, shown_->h, width_, height_);
    fillWhole(shown_, SDL_MapRGB(shown_->format, 0, 0, 0));
}

// Taking the window's new surface frees its old one, which may hold the frame
// just drawn: that frame moves to a battlefield surface first.
void Screen::keepFrameAside() {
    if (field_)
        return;
    SDL_Surface* const drawn = drawing_;
    makeField(drawn->format->format);
    SDL_BlitSurface(drawn, nullptr, field_.get(), nullptr);
}

void Screen::makeField(Uint32 format) {
    field_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, SDL_BITSPERPIXEL(format), format));
    if (!field_)
        throw GameError(std::string("cannot make the battlefield's surface: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(field_.get(), SDL_BLENDMODE_NONE);
    drawing_ = field_.get();
}

bool Screen::fitsWindow() const {
    return shown_->w == width_ && shown_->h == height_ &&
           shown_->format->format == field_->format->format;
}
