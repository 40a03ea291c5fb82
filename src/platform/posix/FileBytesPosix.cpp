#include "platform/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t LEAST_READ = 4096;

// Closes the file however the read ends.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        // Not blocking, so that a named pipe is refused below rather than waited on.
        : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    const int descriptor_;
};

std::string failed(std::string* failure, const char* reason) {
    if (failure)
        *failure = reason;
    return {};
}

} // namespace

// Reads to the end rather than to the size the file had when opened: a file
// that grows meanwhile is read whole.
std::string contentsOf(const std::string& path, std::string* failure) {
    if (failure)
        failure->clear();
    const OpenFile file(path);
    struct stat status {};
    if (file.descriptor() < 0 || fstat(file.descriptor(), &status) != 0)
        return failed(failure, std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return failed(failure, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return failed(failure, "not a regular file");
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() + std::max(bytes.size(), LEAST_READ));
        const ssize_t read = ::read(file.descriptor(), bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return failed(failure, std::strerror(errno));
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}
