#include "platform/Presenter.h"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <vector>

namespace {

// SDL's own present copies the whole surface into an ImageData, sets every
// alpha in a JavaScript loop and puts all of it on the canvas, each frame. Here
// the frame on the canvas is kept in wasm memory as R,G,B,A bytes, compared
// with the surface row by row, and only bands of changed rows are put, through
// one ImageData over that memory (made again once growth has detached it).

// The page's canvas (Module.canvas) and its 2D context. Anything that may cost
// the canvas its picture has the next frame put whole.
// clang-format off
EM_JS(int, attachCanvas, (), {
    var canvas = Module["canvas"];
    var context = canvas && canvas.getContext && canvas.getContext("2d");
    if (!context)
        return 0;
    var shown = Module["canvasPresenter"];
    if (shown && shown.canvas === canvas) {
        shown.lost = true;
        return 1;
    }
    shown = Module["canvasPresenter"] = {
        canvas: canvas, context: context, lost: true, width: canvas.width,
        height: canvas.height, image: null, pixels: 0,
        // The frames presented, which the page's checks count.
        frames: 0
    };
    var lose = function() { shown.lost = true; };
    canvas.addEventListener("contextlost", lose);
    canvas.addEventListener("contextrestored", lose);
    window.addEventListener("resize", lose);
    window.addEventListener("orientationchange", lose);
    document.addEventListener("visibilitychange", lose);
    return 1;
});

// Whether the canvas may have lost its picture since the last frame.
EM_JS(int, canvasMayBeLost, (), {
    var shown = Module["canvasPresenter"];
    var canvas = shown.canvas;
    var lost = shown.lost || canvas.width !== shown.width || canvas.height !== shown.height;
    shown.lost = false;
    shown.width = canvas.width;
    shown.height = canvas.height;
    shown.frames++;
    return lost;
});

EM_JS(void, putOnCanvas,
      (const void* pixels, int width, int height, int left, int top, int right, int bottom), {
    var shown = Module["canvasPresenter"];
    var image = shown.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || shown.pixels !== pixels ||
        image.width !== width || image.height !== height) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        image = shown.image = new ImageData(bytes, width, height);
        shown.pixels = pixels;
    }
    shown.context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
});
// clang-format on

// SDL's browser framebuffer: R, G, B and an unused byte, the order of the
// canvas's R,G,B,A; a word read from either has its alpha at the top.
constexpr Uint32 canvasFormat = SDL_PIXELFORMAT_XBGR8888;
constexpr Uint32 opaque = 0xFF000000u;
// No frame pixel is transparent, so a frame compared with this differs everywhere.
constexpr Uint32 unknown = 0;

// The columns of a row that changed, `right` past the last; empty when equal.
struct Span {
    int left;
    int right;
};

Span takeChangedRow(const Uint32* from, Uint32* to, int width) {
    int left = 0;
    while (left < width && (from[left] | opaque) == to[left])
        ++left;
    if (left == width)
        return {0, 0};
    int right = width;
    while ((from[right - 1] | opaque) == to[right - 1])
        --right;
    for (int x = left; x < right; ++x)
        to[x] = from[x] | opaque;
    return {left, right};
}

bool onEmscriptenVideo() {
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "emscripten") == 0;
}

} // namespace

struct Presenter::State {
    explicit State(SDL_Window* sdlWindow) : window(sdlWindow) {}

    SDL_Window* const window;
    // Without a canvas (the golden demos under node) SDL shows the surface.
    const bool canvas = onEmscriptenVideo() && attachCanvas();
    int width = 0;
    int height = 0;
    std::vector<Uint32> shown;

    bool onCanvas(const SDL_Surface* surface) const {
        return canvas && surface->format->format == canvasFormat;
    }
    bool stillTheWindows(const SDL_Surface* surface) const;
    void fit(const SDL_Surface* surface);
    void putChanges(const SDL_Surface* surface);
    void putBand(int top, int bottom, Span columns) const {
        putOnCanvas(shown.data(), width, height, columns.left, top, columns.right, bottom);
    }
};

// SDL refuses to show a surface the window has let go of; its size tells.
bool Presenter::State::stillTheWindows(const SDL_Surface* surface) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    return surface->w == windowWidth && surface->h == windowHeight;
}

void Presenter::State::fit(const SDL_Surface* surface) {
    if (surface->w == width && surface->h == height)
        return;
    width = surface->w;
    height = surface->h;
    shown.assign(static_cast<size_t>(width) * height, unknown);
}

// Consecutive changed rows make one band, as wide as all their changes.
void Presenter::State::putChanges(const SDL_Surface* surface) {
    const auto* const rows = static_cast<const Uint8*>(surface->pixels);
    int bandTop = 0;
    Span band{0, 0};
    for (int y = 0; y < height; ++y) {
        const auto* const from = reinterpret_cast<const Uint32*>(rows + y * surface->pitch);
        const Span row = takeChangedRow(from, &shown[static_cast<size_t>(y) * width], width);
        if (row.left == row.right) {
            if (band.left != band.right)
                putBand(bandTop, y, band);
            band = {0, 0};
        } else if (band.left == band.right) {
            bandTop = y;
            band = row;
        } else {
            band = {std::min(band.left, row.left), std::max(band.right, row.right)};
        }
    }
    if (band.left != band.right)
        putBand(bandTop, height, band);
}

Presenter::Presenter(SDL_Window* window) : state_(std::make_unique<State>(window)) {}

Presenter::~Presenter() = default;

bool Presenter::present(SDL_Surface* shown) {
    State& state = *state_;
    if (!state.onCanvas(shown))
        return SDL_UpdateWindowSurface(state.window) == 0;
    if (!state.stillTheWindows(shown))
        return false;
    state.fit(shown);
    if (canvasMayBeLost())
        showWhole();
    state.putChanges(shown);
    return true;
}

void Presenter::showWhole() {
    std::fill(state_->shown.begin(), state_->shown.end(), unknown);
}
