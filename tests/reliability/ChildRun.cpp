#include "ChildRun.h"

#include "game/Entry.h"

#include <SDL_mixer.h>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

GameRun runInChild(const std::function<void()>& play, int timeoutSeconds) {
    const fs::path out = fs::absolute("child-stdout.txt");
    const fs::path err = fs::absolute("child-stderr.txt");
    // The child would get no copy of the sound output's thread, and could wait
    // forever on a lock that thread held at the fork.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return GameRun{-1, 0, "", "fork failed"};
    if (child == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(127);
        alarm(timeoutSeconds);
        std::exit(reportingFailure(play));
    }
    return awaitGame(child, out, err);
}
