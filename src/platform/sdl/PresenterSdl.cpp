#include "platform/Presenter.h"

// The desktops' SDL shows the window's surface at the cost of one copy at most.
struct Presenter::State {
    SDL_Window* window;
};

Presenter::Presenter(SDL_Window* window) : state_(std::make_unique<State>(State{window})) {}

Presenter::~Presenter() = default;

bool Presenter::present(SDL_Surface*) {
    return SDL_UpdateWindowSurface(state_->window) == 0;
}

void Presenter::showWhole() {}
