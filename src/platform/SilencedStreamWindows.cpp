#include "platform/SilencedStream.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>

namespace {

int descriptorOf(SilencedStream::Stream stream) {
    return stream == SilencedStream::Output ? 1 : 2;
}

// What is buffered was written before the silence, and goes where it was meant to.
int flushedCopyOf(int descriptor) {
    std::cout.flush();
    std::fflush(nullptr);
    return _dup(descriptor);
}

} // namespace

SilencedStream::SilencedStream(Stream stream)
    : descriptor_(descriptorOf(stream)), saved_(flushedCopyOf(descriptor_)) {
    const int nowhere = _open("NUL", _O_WRONLY | _O_BINARY);
    if (nowhere >= 0) {
        _dup2(nowhere, descriptor_);
        _close(nowhere);
    }
}

SilencedStream::~SilencedStream() {
    std::cout.flush();
    std::fflush(nullptr);
    if (saved_ >= 0) {
        _dup2(saved_, descriptor_);
        _close(saved_);
    }
}
