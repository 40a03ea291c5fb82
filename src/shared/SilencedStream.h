#pragma once

#include <unistd.h>

// Sends standard output or error to /dev/null while it lives, such as the lines
// a library writes where the game has its own to say.
class SilencedStream {
public:
    // STDOUT_FILENO or STDERR_FILENO.
    explicit SilencedStream(int stream);
    ~SilencedStream();
    SilencedStream(const SilencedStream&) = delete;
    SilencedStream& operator=(const SilencedStream&) = delete;

private:
    const int stream_;
    const int saved_;
};
