#include "CueRecorder.h"

#include <SDL_mixer.h>
#include <map>

extern "C" {
Mix_Music* __real_Mix_LoadMUS(const char* file);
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

Mix_Music* __wrap_Mix_LoadMUS(const char* file) {
    auto& journal = cues::journal();
    journal.calls.push_back(std::string("load ") + file);
    if (journal.probe)
        journal.probed.push_back(journal.probe());
    Mix_Music* const music = __real_Mix_LoadMUS(file);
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
