#pragma once

#include <SDL.h>
#include <memory>

// Frees a library's resource (SDL's, its add-ons', fontconfig's) with the
// library's own function, for std::unique_ptr.
template <auto Free> struct SdlDeleter {
    template <typename Resource> void operator()(Resource* resource) const { Free(resource); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
