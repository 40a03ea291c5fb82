#include "ScratchFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchFile::ScratchFile(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / "quellbrand-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder in " + pattern);
    folder_ = pattern;
    path_ = folder_ + "/" + name;
}

ScratchFile::~ScratchFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void ScratchFile::write(const std::uint8_t* bytes, std::size_t size) const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!file.flush())
        throw std::runtime_error("cannot write " + path_);
}
