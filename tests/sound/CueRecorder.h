#pragma once

#include <functional>
#include <string>
#include <vector>

// The sound tests link with --wrap for Mix_LoadMUSType_RW, Mix_PlayMusic and
// Mix_FreeMusic, so every call the game makes to them passes through here on its
// way to the real mixer. Calls are kept as text: "load img/fire.wav",
// "play img/fire.wav" (a piece played once; "... loops N" otherwise, and
// "play ?" for a piece no load returned).
namespace cues {

void clear();
// Loads and plays, in call order.
const std::vector<std::string>& calls();
// The files whose pieces were freed, in order.
const std::vector<std::string>& freed();

// `probe` is called at every load and its answers are kept in order, so a test
// can see the game's state at the moment a cue begins.
void probeAtLoad(std::function<std::string()> probe);
const std::vector<std::string>& probedAtLoad();

// A cue is a load of `file` directly followed by a play of that piece.
std::vector<std::string> cue(const std::string& file);
std::vector<std::string> repeated(const std::string& file, int times);

} // namespace cues
