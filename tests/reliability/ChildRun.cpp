#include "ChildRun.h"

#include "game/Entry.h"

#include <SDL_mixer.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string takeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    file.close();
    fs::remove(path);
    return text;
}

} // namespace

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
    int status = 0;
    waitpid(child, &status, 0);
    GameRun run;
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    run.out = takeFile(out);
    run.err = takeFile(err);
    return run;
}
