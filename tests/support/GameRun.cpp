/*
 * Starts the game as a child process and turns its end, whether its own or forced by the time
 * limit, into one record of exit and output.
 */
#include "GameRun.h"

#include "TimeScale.h"

GameRun runGame(const std::filesystem::path& folder, const std::vector<std::string>& env,
                int timeoutSeconds) {
    ChildProcess game({QUELLBRAND_BINARY}, env, folder.string());
    return awaitGame(game, timeoutSeconds);
}

GameRun awaitGame(ChildProcess& child, int timeoutSeconds) {
    if (!child.waitForExit(scaled(std::chrono::seconds(timeoutSeconds))))
        child.kill();
    return {*child.waitForExit(std::chrono::milliseconds(0)), child.out(), child.err()};
}
