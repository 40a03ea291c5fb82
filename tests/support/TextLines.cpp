/*
 * Cuts text at each newline in one pass, keeping empty lines.
 */
#include "TextLines.h"

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    // "a\n" leaves no tail and gives one line; "a\n\nb" gives three, the middle one empty.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}
