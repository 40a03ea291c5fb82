/*
 * Checks captured game output at three levels: bytes as UTF-8, text as whole lines, and lines as
 * known messages in the right order. countIn serves both line checks, turning a bullet count line
 * into its number, and fireOrderProblem walks the lines as a small state machine.
 */
#include "GameOutput.h"

#include <array>
#include <cstdint>

namespace {

const std::array<std::string, 5> STEADY_LINES = {
    "按下左键，坦克向左移动", "按下右键，坦克向右移动",     "按下上键，坦克向上移动",
    "按下下键，坦克向下移动", "Thank you for your playing",
};
const std::string FIRE = "发射子弹";
const std::string REFUSED = "子弹数量不足";
const std::string COUNT = "当前子弹的数量：";

// The count's digit, or -1 when `line` is no count line.
int countIn(const std::string& line) {
    // Sizes are in bytes; exactly one byte may follow the prefix, so a count of two digits is
    // refused.
    if (line.size() != COUNT.size() + 1 || line.compare(0, COUNT.size(), COUNT) != 0)
        return -1;
    const char digit = line.back();
    return digit >= '0' && digit <= '3' ? digit - '0' : -1;
}

// Length of the UTF-8 sequence led by `lead`, with the least code point it may
// carry; 0 for a byte that can't lead one.
struct Lead {
    int length;
    std::uint32_t least;
};
Lead leadOf(unsigned char lead) {
    if (lead < 0x80)
        return {1, 0};
    if ((lead & 0xE0) == 0xC0)
        return {2, 0x80};
    if ((lead & 0xF0) == 0xE0)
        return {3, 0x800};
    if ((lead & 0xF8) == 0xF0)
        return {4, 0x10000};
    // Reached by continuation bytes, 0x80 to 0xBF, and by 0xF8 and above.
    return {0, 0};
}

} // namespace

bool isUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const Lead shape = leadOf(lead);
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (shape.length == 0 || at + shape.length > text.size())
            return false;
        // Keeps the lead byte's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4.
        std::uint32_t point = shape.length == 1 ? lead : lead & (0x7F >> shape.length);
        for (int i = 1; i < shape.length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3F);
        }
        // The bytes C0 80 give point 0, below the least of 0x80 for two bytes, so they are refused
        // as overlong.
        if (point < shape.least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += shape.length;
    }
    return true;
}

bool isWholeLines(const std::string& text) {
    return text.empty() || text.back() == '\n';
}

bool isGameLine(const std::string& line) {
    for (const auto& steady : STEADY_LINES)
        if (line == steady)
            return true;
    return line == FIRE || line == REFUSED || countIn(line) >= 0;
}

std::string fireOrderProblem(const std::string& out) {
    // Any means no fire command is open, so a refusal or a count is out of place there. A count of
    // 0 passes isGameLine but never fits here.
    enum class Expect { Any, AfterFire, AfterRefusal } expect = Expect::Any;
    std::size_t number = 0;
    for (const auto& line : linesOf(out)) {
        ++number;
        const int count = countIn(line);
        const bool fits = expect == Expect::Any         ? line != REFUSED && count < 0
                          : expect == Expect::AfterFire ? line == REFUSED || count >= 1
                                                        : count == 3;
        if (!fits)
            return "line " + std::to_string(number) + " \"" + line + "\" out of order";
        if (line == FIRE)
            expect = Expect::AfterFire;
        else if (line == REFUSED)
            expect = Expect::AfterRefusal;
        else
            expect = Expect::Any;
    }
    // Output that ends right after a fire or refusal line lacks its count; empty output passes.
    if (expect != Expect::Any)
        return "the output stops inside a fire command";
    return "";
}
