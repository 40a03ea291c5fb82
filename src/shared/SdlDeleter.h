#pragma once

#include <SDL.h>
#include <memory>

// Frees an SDL resource with the library's own function, for std::unique_ptr.
template <auto Free> struct SdlDeleter {
    template <typename Resource> void operator()(Resource* resource) const { Free(resource); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
