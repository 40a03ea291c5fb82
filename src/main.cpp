#include "game/MainGame.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        MainGame().startGame();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
