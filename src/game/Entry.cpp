#include "game/Entry.h"

#include "game/MainGame.h"

namespace {

// Named, not a lambda: the browser build lists each function on the way from
// main to the frame loop's sleep (cmake/WebSleepPath.txt), and a lambda's name
// is the compiler's to choose.
void runGame() {
    MainGame().startGame();
}

} // namespace

int playGame() {
    return reportingFailure(runGame);
}
