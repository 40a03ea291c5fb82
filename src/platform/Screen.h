#pragma once

#include "platform/PixelView.h"
#include "platform/Presenter.h"
#include "platform/Upscale.h"
#include "shared/FreeWith.h"

#include <SDL.h>
#include <memory>

// The game's window and the surface its frames are drawn on, shown in one of
// three ways. The drawing surface changes only when a frame is presented, never
// while one is being drawn.
class Screen {
public:
    enum class Mode {
        // The window has the battlefield's size in pixels: frames are drawn on the
        // window's own surface, and presenting costs no copy.
        Plain,
        // Any other size (a window manager's fullscreen or tiling): frames are
        // drawn on a battlefield surface of the window's format and copied
        // centred on the border colour, clipped when the window is smaller, in
        // square blocks of the largest whole scale that fits once it holds the
        // field twice over.
        Placed,
        // More pixels than points (HiDPI): shown through a PixelView.
        Pixels,
    };

    // Throws GameError.
    void open(int width, int height, SDL_Color border);

    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Surface* surface() const { return drawing_; }

    void noteEvent(const SDL_WindowEvent& event);
    void present();

private:
    void presentOnSurface();
    bool show();
    void refit();
    void keepFrameAside();
    bool fitsWindow() const;
    void makeField(Uint32 format);

    int width_ = 0;
    int height_ = 0;
    SDL_Color border_{};
    Mode mode_ = Mode::Plain;
    std::unique_ptr<SDL_Window, FreeWith<SDL_DestroyWindow>> window_;
    std::unique_ptr<Presenter> presenter_; // in the Plain and Placed modes
    // The battlefield's own surface, in the Placed and Pixels modes.
    SurfacePtr field_;
    SDL_Surface* shown_ = nullptr; // the window's own, owned by SDL
    SDL_Surface* drawing_ = nullptr;
    Placement placement_;
    std::unique_ptr<PixelView> view_; // in the Pixels mode
    // SDL has let go of the window's surface since the last frame shown.
    bool stale_ = false;
};
