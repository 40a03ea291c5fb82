#include "platform/SilencedStream.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What is buffered was written before the silence, and goes where it was meant to.
// The game writes through stdio alone: iostreams would bring every locale facet
// into the page's download.
int flushedCopyOf(int stream) {
    std::fflush(nullptr);
    return dup(stream);
}

} // namespace

SilencedStream::SilencedStream(Stream stream) : stream_(stream), saved_(flushedCopyOf(stream)) {
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        dup2(nowhere, stream_);
        close(nowhere);
    }
}

SilencedStream::~SilencedStream() {
    std::fflush(nullptr);
    if (saved_ >= 0) {
        dup2(saved_, stream_);
        close(saved_);
    }
}
