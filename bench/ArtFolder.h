#pragma once

#include "ScratchFolder.h"

#include <filesystem>
#include <string>

// A scratch folder holding img/, the working directory while it lives. It gets the
// repo's own art when all of it is there, since the real pictures' sizes and
// transparent areas are what a blit costs; otherwise stand-ins of the same sizes.
class ArtFolder {
public:
    ArtFolder();
    ~ArtFolder();
    ArtFolder(const ArtFolder&) = delete;
    ArtFolder& operator=(const ArtFolder&) = delete;

    // Where the pictures and sounds came from, for the report.
    const std::string& origin() const { return origin_; }

private:
    std::filesystem::path previous_;
    ScratchFolder folder_;
    std::string origin_;
};
