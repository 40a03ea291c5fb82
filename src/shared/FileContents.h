#pragma once

#include <string>

// The whole file as bytes; nothing for a file that is missing, unreadable or
// not a regular file.
std::string contentsOf(const std::string& path);
