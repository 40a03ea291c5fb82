/*
 * Reads a regular file byte for byte in binary mode; a path that fails the check gives an empty
 * string.
 */
#include "shared/FileContents.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string contentsOf(const std::string& path) {
    // Reading a folder through a stream throws.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return {};
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
