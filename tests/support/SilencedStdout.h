#pragma once

// Sends standard output to /dev/null while it lives: the game's echo lines where
// a test or a measurement has no use for them.
class SilencedStdout {
public:
    SilencedStdout();
    ~SilencedStdout();
    SilencedStdout(const SilencedStdout&) = delete;
    SilencedStdout& operator=(const SilencedStdout&) = delete;

private:
    int saved_;
};
