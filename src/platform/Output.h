#pragma once

// The game's text to the outside: its echo lines and the message of a failure
// that ends it.

// Before anything is said: a reader that goes away must end nothing.
void prepareOutput();

// One echo line on standard output, at once. The lines are a courtesy: a failed
// write is not reported.
void sayLine(const char* line);

// The one line of a failure that ends the game, on standard error.
void reportFailure(const char* message);
