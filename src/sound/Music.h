#pragma once

#include <string>

// A sound effect on the sound output's single music stream. Construction loads
// the file as the stream's piece, replacing the one before; the piece belongs to
// the stream and plays on after this object is gone.
class Music {
public:
    explicit Music(std::string fileName);
    // The same from the file's bytes, read already; `fileName` names it in errors.
    Music(std::string fileName, std::string bytes);

    // Starts the piece once from its beginning and returns at once.
    void play();

    std::string fileName;

private:
    void take(std::string bytes);
};
