#pragma once

#include <string>
#include <vector>

// The lines of `text` without their '\n'; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text);
