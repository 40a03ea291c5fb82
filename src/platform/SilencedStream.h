#pragma once

// Sends standard output or error nowhere while it lives, such as the lines a
// library writes where the game has its own to say.
class SilencedStream {
public:
    enum Stream { Output = 1, Error = 2 };

    explicit SilencedStream(Stream stream);
    ~SilencedStream();
    SilencedStream(const SilencedStream&) = delete;
    SilencedStream& operator=(const SilencedStream&) = delete;

private:
    const int stream_;
    const int saved_;
};
