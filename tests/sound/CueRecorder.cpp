#include "CueRecorder.h"

#include "platform/FileBytes.h"

#include <SDL_mixer.h>
#include <filesystem>
#include <map>

extern "C" {
Mix_Music* __real_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource);
int __real_Mix_PlayMusic(Mix_Music* music, int loops);
void __real_Mix_FreeMusic(Mix_Music* music);
}

namespace cues {
namespace {

struct Journal {
    std::vector<std::string> calls;
    std::vector<std::string> freed;
    std::vector<std::string> probed;
    std::function<std::string()> probe;
    std::map<const Mix_Music*, std::string> files;
};

// Never destroyed: the game's last piece is freed by a static destructor that
// may run after this file's statics are gone.
Journal& journal() {
    static Journal* const instance = new Journal;
    return *instance;
}

// The game hands the mixer a file's bytes, not its name: the name is that of
// the sound in img/ with those bytes. The fixture's sounds all differ.
std::string fileWithBytesOf(SDL_RWops* source) {
    if (!source)
        return "?";
    std::string bytes(static_cast<std::size_t>(SDL_RWsize(source)), '\0');
    SDL_RWread(source, bytes.data(), 1, bytes.size());
    SDL_RWseek(source, 0, RW_SEEK_SET);
    for (const auto& entry : std::filesystem::directory_iterator("img"))
        if (contentsOf(entry.path().string()) == bytes)
            return entry.path().string();
    return "?";
}

std::string fileOf(const Mix_Music* music) {
    const auto found = journal().files.find(music);
    return found == journal().files.end() ? "?" : found->second;
}

} // namespace

void clear() {
    journal().calls.clear();
    journal().freed.clear();
    journal().probed.clear();
    journal().probe = nullptr;
}

const std::vector<std::string>& calls() {
    return journal().calls;
}
const std::vector<std::string>& freed() {
    return journal().freed;
}

void probeAtLoad(std::function<std::string()> probe) {
    journal().probe = std::move(probe);
}
const std::vector<std::string>& probedAtLoad() {
    return journal().probed;
}

std::vector<std::string> cue(const std::string& file) {
    return {"load " + file, "play " + file};
}

std::vector<std::string> repeated(const std::string& file, int times) {
    std::vector<std::string> expected;
    for (int i = 0; i < times; ++i)
        for (auto& call : cue(file))
            expected.push_back(std::move(call));
    return expected;
}

} // namespace cues

extern "C" {

Mix_Music* __wrap_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource) {
    auto& journal = cues::journal();
    const std::string file = cues::fileWithBytesOf(source);
    journal.calls.push_back("load " + file);
    if (journal.probe)
        journal.probed.push_back(journal.probe());
    Mix_Music* const music = __real_Mix_LoadMUSType_RW(source, type, freeSource);
    if (music)
        journal.files[music] = file;
    return music;
}

// Loops 0 and 1 both mean once to the mixer.
int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    std::string call = "play " + cues::fileOf(music);
    if (loops != 0 && loops != 1)
        call += " loops " + std::to_string(loops);
    cues::journal().calls.push_back(call);
    return __real_Mix_PlayMusic(music, loops);
}

void __wrap_Mix_FreeMusic(Mix_Music* music) {
    auto& journal = cues::journal();
    journal.freed.push_back(cues::fileOf(music));
    journal.files.erase(music);
    __real_Mix_FreeMusic(music);
}

} // extern "C"
