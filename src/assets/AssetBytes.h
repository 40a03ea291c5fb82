#pragma once

#include "platform/FileBytes.h"
#include "shared/GameError.h"

#include <string>

// A picture's or a sound's whole file, read once: the game checks the very bytes
// it then decodes, so a file replaced meanwhile cannot slip past the checks.
// Throws GameError naming the path and the reason, in SDL's words where it has
// them. An empty file is refused here: SDL can make no reader of no bytes, and
// would only say that.
inline std::string assetBytes(const std::string& path) {
    std::string failure;
    std::string bytes = contentsOf(path, &failure);
    if (!failure.empty())
        throw cannotLoad(path, "Couldn't open " + path + ": " + failure);
    if (bytes.empty())
        throw cannotLoad(path, "the file is empty");
    return bytes;
}
