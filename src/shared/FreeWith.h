#pragma once

#include <SDL.h>
#include <memory>

// A std::unique_ptr deleter that frees a library's resource (SDL's, its
// add-ons', fontconfig's) with that library's own function.
template <auto Free> struct FreeWith {
    template <typename Resource> void operator()(Resource* resource) const { Free(resource); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, FreeWith<SDL_FreeSurface>>;
