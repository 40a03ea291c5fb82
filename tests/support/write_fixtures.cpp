// write_fixtures FOLDER: the tests' fixture pictures and sounds in FOLDER/img/,
// for the shell checks that start the game in a working folder of its own.
// Every fixture differs from the game's own picture of the same name.
#include "FixtureFiles.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_fixtures FOLDER\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / "img");
        std::filesystem::current_path(argv[1]);
        writeFixtures();
    } catch (const std::exception& error) {
        std::cerr << "write_fixtures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
