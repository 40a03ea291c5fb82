#include "platform/SoundOutput.h"

// A desktop's sound output stays open and running; silence costs it nothing
// worth saving.
void wakeSoundOutput() {}

void restSoundOutput() {}
