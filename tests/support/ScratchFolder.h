#pragma once

#include <filesystem>
#include <string>

// A new, empty folder under the temporary directory, removed with all it holds
// when this object goes.
class ScratchFolder {
public:
    // `name` begins the folder's name, so that a leftover tells who left it.
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
