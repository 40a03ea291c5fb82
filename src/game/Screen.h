#pragma once

#include "game/PixelView.h"
#include "game/Upscale.h"
#include "shared/SdlDeleter.h"

#include <SDL.h>
#include <memory>

// The game's window and the surface its frames are drawn on. While the window has
// the battlefield's size in pixels that is the window's own surface, so a frame
// pays for no copy. At any other size (a window manager's fullscreen or tiling)
// frames are drawn on a battlefield surface of the window's format and shown
// centred on black: clipped when the window is smaller, in square blocks of the
// largest whole scale that fits once it holds the field twice over. A window
// with more pixels than points (HiDPI) is shown through a PixelView instead. The
// drawing surface changes only when a frame is presented, never while one is
// being drawn.
class Screen {
public:
    // Throws GameError.
    void open(int width, int height);

    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Surface* surface() const { return drawing_; }

    void noteEvent(const SDL_WindowEvent& event);
    void present();

private:
    bool show();
    void refit();
    void keepFrameAside();
    bool fitsWindow() const;
    void makeField(Uint32 format);

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>> window_;
    // Only while the window has another size than the battlefield.
    SurfacePtr field_;
    SDL_Surface* shown_ = nullptr; // the window's own, owned by SDL
    SDL_Surface* drawing_ = nullptr;
    Placement placement_;
    // Only in a window with more pixels than points, in place of its surface.
    std::unique_ptr<PixelView> view_;
    bool stale_ = false;
};
