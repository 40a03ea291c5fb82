#include "ChildRun.h"

#include "game/Entry.h"

#include <SDL_mixer.h>

GameRun runInChild(const std::function<void()>& play, int timeoutSeconds) {
    // The child would get no copy of the sound output's thread, and could wait
    // forever on a lock that thread held at the fork.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ChildProcess child([&] { return reportingFailure(play); });
    return awaitGame(child, timeoutSeconds);
}
