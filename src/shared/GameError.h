#pragma once

#include <stdexcept>
#include <string>

// A failure that ends the game: the entry writes its message as one line on
// standard error and exits with status 1.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

// A picture or sound that cannot be used, and why.
inline GameError cannotLoad(const std::string& path, const std::string& reason) {
    return GameError("cannot load " + path + ": " + reason);
}
