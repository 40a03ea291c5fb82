// Preloaded (LD_PRELOAD) into a program to tell, from outside, when its first frame
// reached the display: the moment its first SDL_UpdateWindowSurface returns, in
// CLOCK_REALTIME seconds, written to the file that FIRST_PRESENT_FILE names. The
// call itself goes on to SDL unchanged, and later calls cost one flag test.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

void tellFirstPresent() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("FIRST_PRESENT_FILE");
    std::FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file)
        return;
    std::fprintf(file, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fclose(file);
}

} // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    using Present = int (*)(SDL_Window*);
    static const auto present =
        reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    static bool told = false;
    const int result = present(window);
    if (!told) {
        told = true;
        tellFirstPresent();
    }
    return result;
}
