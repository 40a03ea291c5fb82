#include "platform/SilencedStream.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>

namespace {

// What is buffered was written before the silence, and goes where it was meant to.
int flushedCopyOf(int stream) {
    std::cout.flush();
    std::fflush(nullptr);
    return _dup(stream);
}

} // namespace

// The C runtime's descriptors, as the echo lines are written through them when
// they go to a file or a pipe.
SilencedStream::SilencedStream(Stream stream) : stream_(stream), saved_(flushedCopyOf(stream)) {
    const int nowhere = _open("NUL", _O_WRONLY | _O_BINARY);
    if (nowhere >= 0) {
        _dup2(nowhere, stream_);
        _close(nowhere);
    }
}

SilencedStream::~SilencedStream() {
    std::cout.flush();
    std::fflush(nullptr);
    if (saved_ >= 0) {
        _dup2(saved_, stream_);
        _close(saved_);
    }
}
