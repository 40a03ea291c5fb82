#pragma once

#include "GameFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bullet;
class EnemyTank;
class MyTank;
class Wall;

// A game test whose cue journal starts empty, with helpers that put items
// exactly where a collision is wanted.
class SoundTest : public GameTest {
protected:
    void SetUp() override;

    // The item alone, without the cue that making it the game's way would give.
    static MyTank& placePlayer(int left, int top);
    static EnemyTank& placeEnemy(int left, int top);
    static Wall& placeWall(int left, int top, int hp = 3);
    // A bullet heading up whose rectangle's top-left corner is (left, top).
    static std::unique_ptr<Bullet> bulletAt(int left, int top);

    // Step 3 of a frame alone, its lines on standard output swallowed.
    static void handleEvents();

    // One line on the enemy tanks, the walls and the player's tank, such as
    // "enemies live dead; walls 2 live, 0 dead; player none".
    static std::string battle();
};

// Mono noise at 44100 Hz, the rate the sound output is opened at, so the
// samples reach the output unresampled. `seed` tells sounds apart.
std::vector<std::int16_t> writeNoise(const std::string& path, unsigned seed,
                                     std::size_t sampleCount);

// Leaves the sound output and the audio subsystem closed, whoever opened them.
void closeSoundOutput();
