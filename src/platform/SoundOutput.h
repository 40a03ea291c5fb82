#pragma once

// A browser's sound output costs the page CPU while it runs, even silent: there
// it rests once nothing plays. The music stream is the game's only sound.
// Before a sound is given to the mixer: a resting output starts again.
void wakeSoundOutput();
// The mixer's music has ended (called from its audio callback): the output may
// rest once what it has been given has been heard.
void restSoundOutput();
