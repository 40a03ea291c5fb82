/*
 * Runs the game inside reportingFailure, whose result becomes the exit status.
 */
#include "game/Entry.h"
#include "game/MainGame.h"

int main() {
    return reportingFailure([] { MainGame().startGame(); });
}
