/*
 * Holds each input in one file inside the object's own folder: a write replaces the last input's
 * bytes, and throws if the flush fails.
 */
#include "ScratchFile.h"

#include <fstream>
#include <stdexcept>

ScratchFile::ScratchFile(const std::string& name)
    : folder_("quellbrand-fuzz"), path_((folder_.path() / name).string()) {}

void ScratchFile::write(const std::uint8_t* bytes, std::size_t size) const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!file.flush())
        throw std::runtime_error("cannot write " + path_);
}
