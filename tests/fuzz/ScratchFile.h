#pragma once

#include "ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A file in a folder of its own under the temporary directory, rewritten with
// each input, so that the game reads the input through the same path-taking
// calls as a file in img/. Both go when the object does.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name);

    void write(const std::uint8_t* bytes, std::size_t size) const;
    const std::string& path() const { return path_; }

private:
    ScratchFolder folder_;
    std::string path_;
};
