#include "platform/GameFolder.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* ASSET_FOLDER = "img";

// The program's own path, however long, through whatever links started it.
std::string programPath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < path.size())
            return path.substr(0, static_cast<std::size_t>(length));
        path.resize(path.size() * 2);
    }
}

} // namespace

// The program is bin/quellbrand in the tarball's folder.
std::string ownFolder() {
    std::string folder = programPath();
    for (int level = 0; level < 2; ++level) {
        const std::size_t separator = folder.find_last_of('/');
        if (separator == std::string::npos)
            return {};
        folder.erase(separator);
    }
    return folder + '/';
}

// Anything named img counts as the working folder's own, so that a broken one
// is reported rather than passed over.
void enterGameFolder() {
    struct stat status {};
    if (lstat(ASSET_FOLDER, &status) == 0 || errno != ENOENT)
        return;
    const std::string own = ownFolder();
    // Where it cannot be entered, the first picture's failure names the path
    // that was not found.
    if (!own.empty()) {
        [[maybe_unused]] const int entered = chdir(own.c_str());
    }
}
