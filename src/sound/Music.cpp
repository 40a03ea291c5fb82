#include "sound/Music.h"

#include "shared/GameError.h"
#include "shared/SdlDeleter.h"
#include "shared/SilencedStream.h"
#include "shared/WavChunks.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;

// The stream's current piece; freeing it halts it.
std::unique_ptr<Mix_Music, SdlDeleter<Mix_FreeMusic>> streamPiece;

// Sound libraries such as ALSA write their own lines to standard error while SDL
// looks for a device; a game that cannot find one says so in its one line.
bool soundOutputOpened() {
    const SilencedStream libraryLines(STDERR_FILENO);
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
    streamPiece.reset();
    if (wavChannelsUnplayable(this->fileName))
        throw GameError("cannot load " + this->fileName +
                        ": the sound declares no channels or more than 255");
    streamPiece.reset(Mix_LoadMUS(this->fileName.c_str()));
    if (!streamPiece)
        throw GameError("cannot load " + this->fileName + ": " + Mix_GetError());
    // SDL_mixer plays a WAV file that is cut short without a word, stopping early.
    if (wavCutShort(this->fileName)) {
        streamPiece.reset();
        throw GameError("cannot load " + this->fileName +
                        ": the file ends before its sound data does");
    }
}

void Music::play() {
    Mix_PlayMusic(streamPiece.get(), 1);
}
