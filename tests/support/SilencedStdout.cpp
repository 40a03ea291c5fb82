/*
 * Swaps the file descriptor behind standard output rather than a stream's buffer, so C and C++
 * output are both silenced.
 */
#include "SilencedStdout.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

SilencedStdout::SilencedStdout() {
    // Text buffered before the swap would otherwise end up in /dev/null.
    std::fflush(stdout);
    std::cout.flush();
    saved_ = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
}

SilencedStdout::~SilencedStdout() {
    // Text still buffered has to drain into /dev/null before the real output returns.
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
}
