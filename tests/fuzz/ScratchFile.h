#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file in a folder of its own under the temporary directory, rewritten with
// each input, so that the game reads the input through the same path-taking
// calls as a file in img/. Both go when the object does.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    void write(const std::uint8_t* bytes, std::size_t size) const;
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};
