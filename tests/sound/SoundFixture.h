#pragma once

#include "BattleSetup.h"
#include "GameFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How fast the enemy tanks the sound tests place drive.
constexpr int ENEMY_SPEED = 3;

// A game test whose cue journal starts empty.
class SoundTest : public GameTest {
protected:
    void SetUp() override;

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
