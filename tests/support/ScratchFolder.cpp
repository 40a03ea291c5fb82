/*
 * Claims a folder by creating it under a random name, and removes it with the object.
 */
#include "ScratchFolder.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int ATTEMPTS = 100;

} // namespace

// A name nobody has taken, made by creating it: mkdtemp's way, which Windows lacks.
ScratchFolder::ScratchFolder(const std::string& name) {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    std::error_code error;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / (name + "-" + std::to_string(numbers() % 1000000000));
        // True only if this call made the folder. False without an error means the name is taken,
        // so another is tried.
        if (fs::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
        // A real error, such as a missing permission, would recur with other names.
        if (error)
            break;
    }
    throw fs::filesystem_error("cannot make a scratch folder", fs::temp_directory_path(), error);
}

ScratchFolder::~ScratchFolder() {
    // Failure to remove is ignored, as a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
