/*
 * Reads through stream buffer iterators, which keep whitespace, in binary mode, which keeps line
 * endings.
 */
#include "FileContents.h"

#include <fstream>
#include <iterator>

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
