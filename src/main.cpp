/*
 * Runs the whole game through playGame, whose result becomes the process's exit status.
 */
#include "game/Entry.h"

int main() {
    return playGame();
}
