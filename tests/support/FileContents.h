#pragma once

#include <string>

// The whole file as bytes, or nothing when it cannot be read.
std::string contentsOf(const std::string& path);
