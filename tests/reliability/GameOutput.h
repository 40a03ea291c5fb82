#pragma once

#include "TextLines.h"

#include <string>

// Reading what the game wrote on its standard streams.

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or code
// points past U+10FFFF.
bool isUtf8(const std::string& text);
// Empty, or whole lines: every line ends with '\n'.
bool isWholeLines(const std::string& text);
// Whether `line` is one the game writes on standard output.
bool isGameLine(const std::string& line);
// The first place where the lines of the fire command break their order, or ""
// if they keep it: "发射子弹", then either the new bullet count (1 to 3) or the
// refusal followed by a count of 3.
std::string fireOrderProblem(const std::string& out);
