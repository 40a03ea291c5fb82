#pragma once

#include <SDL.h>
#include <memory>

// Puts a window's surface on the screen. The browser's canvas gets only what
// changed since the frame it shows; elsewhere SDL shows the whole surface.
class Presenter {
public:
    explicit Presenter(SDL_Window* window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // False when the window's surface has gone and must be taken again.
    bool present(SDL_Surface* shown);
    // What is on the screen may be lost: the next frame is shown whole.
    void showWhole();

private:
    struct State;
    std::unique_ptr<State> state_;
};
