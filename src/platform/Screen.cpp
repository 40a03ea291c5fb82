#include "platform/Screen.h"

#include "platform/SilencedStream.h"
#include "shared/GameError.h"
#include "shared/WindowFill.h"

#include <string>

namespace {

// Where the window has no plain framebuffer (Wayland) SDL makes its surface with
// a renderer, and Mesa writes lines of its own while it looks for a GPU that a
// remote or headless session lacks; the game says its own line if this fails.
SDL_Surface* surfaceOf(SDL_Window* window) {
    const SilencedStream libraryLines(SilencedStream::Error);
    return SDL_GetWindowSurface(window);
}

} // namespace

void Screen::open(int width, int height, SDL_Color border) {
    width_ = width;
    height_ = height;
    border_ = border;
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
    presenter_ = std::make_unique<Presenter>(window_.get());
    if (PixelView::wanted(window_.get())) {
        makeField(SDL_PIXELFORMAT_RGB888);
        view_ = std::make_unique<PixelView>(window_.get(), field_.get(), border_);
        mode_ = Mode::Pixels;
        return;
    }
    shown_ = drawing_ = surfaceOf(window_.get());
    if (!shown_)
        throw GameError(std::string("cannot get the window's surface: ") + SDL_GetError());
    mode_ = Mode::Plain;
}

// SDL lets go of the window's surface when the window changes size; the next
// present takes the new one.
void Screen::noteEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        stale_ = true;
}

void Screen::present() {
    switch (mode_) {
    case Mode::Pixels:
        view_->show(field_.get());
        return;
    case Mode::Plain:
    case Mode::Placed:
        presentOnSurface();
        return;
    }
}

// A failed update is SDL's other way of saying the surface has gone: sdl2-compat
// drops a window's first size change, which on Wayland may be the compositor's
// first configure, and that is how it shows.
void Screen::presentOnSurface() {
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
    if (mode_ == Mode::Placed)
        copyPlaced(field_.get(), shown_, placement_);
    return presenter_->present(shown_);
}

void Screen::refit() {
    keepFrameAside();
    shown_ = surfaceOf(window_.get());
    if (!shown_)
        return;
    presenter_->showWhole();
    if (fitsWindow()) {
        SDL_BlitSurface(field_.get(), nullptr, shown_, nullptr);
        field_.reset();
        drawing_ = shown_;
        mode_ = Mode::Plain;
        return;
    }
    placement_ = placeField(shown_->w, shown_->h, width_, height_);
    fillWhole(shown_, SDL_MapRGB(shown_->format, border_.r, border_.g, border_.b));
    mode_ = Mode::Placed;
}

// Taking the window's new surface frees its old one, which may hold the frame
// just drawn: that frame moves to a battlefield surface first.
void Screen::keepFrameAside() {
    if (mode_ != Mode::Plain)
        return;
    SDL_Surface* const drawn = drawing_;
    makeField(drawn->format->format);
    SDL_BlitSurface(drawn, nullptr, field_.get(), nullptr);
    mode_ = Mode::Placed;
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
