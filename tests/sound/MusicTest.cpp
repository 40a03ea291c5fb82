#include "CueRecorder.h"
#include "SoundFixture.h"

#include "sound/Music.h"

#include <SDL_mixer.h>
#include <chrono>
#include <thread>

namespace {

using Files = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Two seconds: long enough to be still playing whenever a test looks.
constexpr std::size_t LONG_SOUND_SAMPLES = 2 * 44100;

class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        writeNoise("img/start.wav", 1, LONG_SOUND_SAMPLES);
    }
};

TEST_F(MusicTest, KeepsItsFileNameAndOpensTheOutputOnlyOnce) {
    const Music first("img/hit.wav");
    EXPECT_EQ(first.fileName, "img/hit.wav");
    const Music second("img/fire.wav");
    EXPECT_EQ(second.fileName, "img/fire.wav");
    EXPECT_EQ(cues::calls(), (Files{"load img/hit.wav", "load img/fire.wav"}));
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1) << "the output was opened again";
}

// The piece belongs to the stream: it outlives its Music and goes only when the
// next load takes its place, which also silences it.
TEST_F(MusicTest, ALaterLoadStopsAndReleasesThePreviousPiece) {
    Music("img/hit.wav");
    cues::clear();
    { Music("img/start.wav").play(); }
    EXPECT_TRUE(Mix_PlayingMusic()) << "gone with its Music object";
    EXPECT_EQ(cues::freed(), Files{"img/hit.wav"});

    const Music next("img/fire.wav");
    EXPECT_FALSE(Mix_PlayingMusic()) << "loading did not stop the piece playing";
    EXPECT_EQ(cues::freed(), (Files{"img/hit.wav", "img/start.wav"}));
}

TEST_F(MusicTest, PlayReturnsAtOnceAndTheSoundGoesOnInTheBackground) {
    Music music("img/start.wav");
    const auto before = Clock::now();
    music.play();
    const auto took = Clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(100)) << "play waited for a two-second sound";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(cues::calls(), (Files{"load img/start.wav", "play img/start.wav"}));
}

} // namespace
