#pragma once

#include <string>

// The whole file as bytes, read in one go; `path` is UTF-8. A file that is
// missing, unreadable or not a regular file has none; `failure`, if given, then
// gets the reason (and is left empty for a file that was read).
std::string contentsOf(const std::string& path, std::string* failure = nullptr);

// Makes the folder that holds img/ the working folder, where the files' relative
// paths start. On Windows that is the program's own folder, wherever it was
// started from; elsewhere the launcher or the page has already chosen it.
void enterGameFolder();
