#pragma once

#include <string>

// The whole file as bytes, read in one go; `path` is UTF-8. A file that is
// missing, unreadable or not a regular file has none; `failure`, if given, then
// gets the reason (and is left empty for a file that was read).
std::string contentsOf(const std::string& path, std::string* failure = nullptr);
