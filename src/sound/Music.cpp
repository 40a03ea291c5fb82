#include "sound/Music.h"

#include "assets/AssetBytes.h"
#include "formats/WavChunks.h"
#include "platform/SilencedStream.h"
#include "shared/FreeWith.h"
#include "shared/GameError.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;

// The stream's current piece; freeing it halts it. The mixer reads a WAV piece
// from its bytes as it plays, so they live as long as it does.
struct StreamPiece {
    std::string bytes;
    std::unique_ptr<Mix_Music, FreeWith<Mix_FreeMusic>> music; // goes first

    void clear() {
        music.reset();
        bytes.clear();
    }
};
StreamPiece streamPiece;

// Sound libraries such as ALSA write their own lines to standard error while SDL
// looks for a device; a game that cannot find one says so in its one line.
bool soundOutputOpened() {
    const SilencedStream libraryLines(SilencedStream::Error);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SIZE) == 0;
}

void openSoundOutput() {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr))
        return;
    if (!soundOutputOpened())
        throw GameError(std::string("cannot open the sound output: ") + Mix_GetError());
}

} // namespace

Music::Music(std::string fileName) : fileName(std::move(fileName)) {
    openSoundOutput();
    streamPiece.clear();
    take(assetBytes(this->fileName));
}

Music::Music(std::string fileName, std::string bytes) : fileName(std::move(fileName)) {
    openSoundOutput();
    streamPiece.clear();
    take(std::move(bytes));
}

// Decoded as Mix_LoadMUS decodes a file named .wav.
void Music::take(std::string bytes) {
    const WavFaults faults = wavFaults(bytes);
    if (faults.channelsUnplayable)
        throw cannotLoad(fileName, "the sound declares no channels or more than 255");
    streamPiece.bytes = std::move(bytes);
    const std::string& kept = streamPiece.bytes;
    streamPiece.music.reset(Mix_LoadMUSType_RW(
        SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), MUS_WAV, SDL_TRUE));
    if (!streamPiece.music) {
        streamPiece.clear();
        throw cannotLoad(fileName, Mix_GetError());
    }
    // SDL_mixer plays a WAV file that is cut short without a word, stopping early.
    if (faults.cutShort) {
        streamPiece.clear();
        throw cannotLoad(fileName, "the file ends before its sound data does");
    }
}

void Music::play() {
    Mix_PlayMusic(streamPiece.music.get(), 1);
}
