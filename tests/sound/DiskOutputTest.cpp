#include "CueRecorder.h"
#include "SoundFixture.h"
#include "platform/FileBytes.h"

#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/Wall.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using battle::makeBullet;
using battle::placeEnemy;
using battle::placeWall;

using Samples = std::vector<std::int16_t>;

constexpr int FRAME_RATE = 44100;
// The mixer turns mono into stereo by way of floating point, which may round a
// sample by one.
constexpr int ROUNDING = 2;

// SDL's disk driver writes all that is played, in real time, to a file: what the
// player would have heard, as 16-bit stereo at the rate the output was opened at.
class DiskOutputTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The driver is chosen when the audio subsystem starts.
        closeSoundOutput();
        previousDriver = std::getenv("SDL_AUDIODRIVER");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recordingPath().c_str(), 1);
        openEmptyWindow();
    }

    void TearDown() override {
        closeSoundOutput();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        SoundTest::TearDown();
    }

    std::string recordingPath() const { return (folder / "heard.raw").string(); }

    // What has reached the file so far; the driver writes through a buffer, so
    // the last few milliseconds may be missing.
    Samples heardSoFar() const {
        const std::string bytes = contentsOf(recordingPath());
        Samples samples(bytes.size() / sizeof(std::int16_t));
        if (!samples.empty()) // an empty vector's data() may be null, which memcpy must not get
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    // Closing the output ends the recording and flushes it to the file.
    Samples stopAndListen() const {
        closeSoundOutput();
        return heardSoFar();
    }

    std::string previousDriver;
};

bool near(int heard, int written) {
    return std::abs(heard - written) <= ROUNDING;
}

// The frames of the stereo recording at which `sound` begins and goes on whole,
// the same on both channels.
std::vector<std::size_t> placesOf(const Samples& stereo, const Samples& sound) {
    std::vector<std::size_t> places;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t start = 0; start + sound.size() <= frames; ++start) {
        std::size_t i = 0;
        while (i < sound.size() && near(stereo[2 * (start + i)], sound[i]) &&
               near(stereo[2 * (start + i) + 1], sound[i]))
            ++i;
        if (i == sound.size())
            places.push_back(start);
    }
    return places;
}

Samples beginningOf(const Samples& sound, std::size_t count) {
    return Samples(sound.begin(), sound.begin() + count);
}

TEST_F(DiskOutputTest, TheStartSoundIsHeardOnceAndWhole) {
    const Samples start = writeNoise("img/start.wav", 7, FRAME_RATE / 4);
    MainGame::createPlayerTank();
    // Long enough for the sound to be heard three times over, were it repeated.
    SDL_Delay(900);
    const Samples heard = stopAndListen();
    ASSERT_GE(heard.size() / 2, 3 * start.size()) << "the recording is too short to tell";
    EXPECT_EQ(placesOf(heard, start).size(), 1u);
}

// Two hits in one pass restart the one stream: the start sound breaks off, and
// the hit sound is heard whole from its beginning, alone, and nothing after it.
TEST_F(DiskOutputTest, TheLatestCueCutsOffTheSoundBeforeIt) {
    const Samples start = writeNoise("img/start.wav", 7, FRAME_RATE);
    const Samples hit = writeNoise("img/hit.wav", 8, FRAME_RATE / 5);
    const Samples startBeginning = beginningOf(start, FRAME_RATE / 20);
    MainGame::createPlayerTank();
    for (int wait = 0; wait < 50 && placesOf(heardSoFar(), startBeginning).empty(); ++wait)
        SDL_Delay(20);
    placeEnemy(100, 190, ENEMY_SPEED);
    placeWall(90, 200);
    MainGame::bulletList.push_back(makeBullet(110, 215));
    MainGame::blitBullet();
    SDL_Delay(600);
    const Samples heard = stopAndListen();

    EXPECT_EQ(cues::calls(), (std::vector<std::string>{"load img/start.wav", "play img/start.wav",
                                                       "load img/hit.wav", "play img/hit.wav",
                                                       "load img/hit.wav", "play img/hit.wav"}));
    const auto startBegan = placesOf(heard, startBeginning);
    ASSERT_EQ(startBegan.size(), 1u) << "the start sound was not heard";
    const auto hitBegan = placesOf(heard, hit);
    ASSERT_EQ(hitBegan.size(), 1u) << "the hit sound was not heard whole and alone";
    EXPECT_GT(hitBegan[0], startBegan[0]);
    EXPECT_LT(hitBegan[0] - startBegan[0], start.size()) << "the start sound was not cut off";
    const std::size_t hitEnd = 2 * (hitBegan[0] + hit.size());
    ASSERT_GT(heard.size(), hitEnd + 2 * FRAME_RATE / 10) << "too short to hear what follows";
    EXPECT_TRUE(std::all_of(heard.begin() + hitEnd, heard.end(), [](auto s) { return s == 0; }))
        << "something went on playing after the hit";
}

} // namespace
