#include "platform/Output.h"

#include <emscripten.h>

// The page (web/index.html) shows these: each echo line in the console and in
// its panel, a failure's message over the field.
EM_JS(void, showEchoLine, (const char* line), { Module.echoLine(UTF8ToString(line)); });
EM_JS(void, showFailure, (const char* message), { Module.showFailure(UTF8ToString(message)); });

// A page has no pipe that could close under the game.
void prepareOutput() {}

void sayLine(const char* line) {
    showEchoLine(line);
}

void reportFailure(const char* message) {
    showFailure(message);
}
