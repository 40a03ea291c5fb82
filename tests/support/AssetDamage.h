#pragma once

#include "platform/FileBytes.h"

#include <string>
#include <vector>

// The ways an asset file can be bad.
enum class Damage { Missing, Empty, CutInHalf, Text, Folder };

bool isSound(const std::string& path);
// A picture in many colours, with a transparent one: its pixel data is long, so
// that half the file ends well inside it, past everything the decoder checks
// before it draws.
void writeBusyPicture(const std::string& path, int width, int height);
// The smallest files showing what the fuzzers found: files the libraries under
// the game crash on or take minutes over, which the game refuses first. Each
// stands in for a file the game loads at start-up.
struct FoundFile {
    const char* name;
    const char* path;
    std::string bytes;
    const char* reason; // what the game's one line says
};
extern const std::vector<FoundFile> FOUND_FILES;

// Puts a bad file (or none, or a folder) at the path of a fixture asset.
void damage(const std::string& path, Damage how);
// Puts the fixture asset back.
void restore(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
