/*
 * Puts the game's lines on the standard streams.
 */
#include "platform/Output.h"

#include <csignal>
#include <cstdio>

void prepareOutput() {
    // Writing to a closed pipe then fails instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void sayLine(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void reportFailure(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}
