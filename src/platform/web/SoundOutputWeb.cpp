#include "platform/SoundOutput.h"

#include <emscripten.h>

namespace {

// What the page's context still has to play when the mixer's music ends: SDL's
// script node's buffers and the browser's own output latency, with room to spare.
constexpr int REST_AFTER_MS = 250;

} // namespace

// SDL's output is a script node that the context asks for every buffer, sound
// or silence, some 43 times a second, each a call into the mixer and a copy of
// every sample in JavaScript. Taken off the context's output it is asked for
// nothing; put back, the next buffer it gives starts the new sound. Suspending
// the context instead would also rest the browser's own audio threads, but
// Firefox then took 0.4 to 1.3 s to play again.
// clang-format off
EM_JS(void, connectSoundNode, (), {
    clearTimeout(Module["soundRest"]);
    var audio = Module["SDL2"] && Module["SDL2"].audio;
    if (audio && audio.scriptProcessorNode && Module["soundResting"]) {
        Module["soundResting"] = false;
        audio.scriptProcessorNode.connect(Module["SDL2"].audioContext.destination);
    }
});

EM_JS(void, disconnectSoundNodeAfter, (int milliseconds), {
    clearTimeout(Module["soundRest"]);
    Module["soundRest"] = setTimeout(function() {
        var audio = Module["SDL2"] && Module["SDL2"].audio;
        if (audio && audio.scriptProcessorNode && !Module["soundResting"]) {
            Module["soundResting"] = true;
            audio.scriptProcessorNode.disconnect();
        }
    }, milliseconds);
});
// clang-format on

void wakeSoundOutput() {
    connectSoundNode();
}

void restSoundOutput() {
    disconnectSoundNodeAfter(REST_AFTER_MS);
}
