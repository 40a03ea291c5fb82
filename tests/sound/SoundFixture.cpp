/*
 * Prepares the sound tests' state and gives them noise to play and a text summary of the battle to
 * compare. SetUp builds on the game fixture and then clears the cue journal, so a test sees just
 * the cues it causes. The battle line is read from the lists and player tank held by MainGame,
 * which the tests fill and the event step changes.
 */
#include "SoundFixture.h"

#include "CueRecorder.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/SilencedStream.h"

#include <SDL_mixer.h>
#include <random>

namespace {

constexpr int OUTPUT_RATE = 44100;
// Well inside the 16-bit range, so the narrowing cast in writeNoise loses nothing.
constexpr int NOISE_PEAK = 12000;

const char* liveness(bool live) {
    return live ? "live" : "dead";
}

} // namespace

void SoundTest::SetUp() {
    GameTest::SetUp();
    cues::clear();
}

void SoundTest::handleEvents() {
    const SilencedStream echoLines(SilencedStream::Output);
    MainGame::getEvent();
}

std::string SoundTest::battle() {
    std::string line = "enemies";
    for (const auto& enemy : MainGame::enemyTankList)
        line += std::string(" ") + liveness(enemy->live);
    line += "; walls";
    // The first wall follows a space and later ones a comma, so an empty list leaves plain ";
    // walls".
    const char* separator = " ";
    for (const auto& wall : MainGame::WallList) {
        line += separator + std::to_string(wall->hp) + " " + liveness(wall->live);
        separator = ", ";
    }
    line += "; player ";
    line += MainGame::my_tank ? liveness(MainGame::my_tank->live) : "none";
    return line;
}

std::vector<std::int16_t> writeNoise(const std::string& path, unsigned seed,
                                     std::size_t sampleCount) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> sample(-NOISE_PEAK, NOISE_PEAK);
    std::vector<std::int16_t> samples(sampleCount);
    for (auto& value : samples)
        value = static_cast<std::int16_t>(sample(generator));
    assetio::writeWav(path, OUTPUT_RATE, samples);
    return samples;
}

void closeSoundOutput() {
    // SDL_mixer counts opens and each close undoes one, hence the loop until the query reports
    // none.
    while (Mix_QuerySpec(nullptr, nullptr, nullptr))
        Mix_CloseAudio();
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
