// window_png WINDOW OUT.png: writes what an X window shows, on $DISPLAY, as a PNG.
#include "XClient.h"

#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_png WINDOW OUT.png\n";
        return 2;
    }
    try {
        const char* display = std::getenv("DISPLAY");
        XClient x(display ? display : "");
        const auto shot = x.capture(std::strtoul(argv[1], nullptr, 0));
        if (!shot) {
            std::cerr << "window_png: cannot read window " << argv[1] << '\n';
            return 1;
        }
        shot->savePng(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "window_png: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
