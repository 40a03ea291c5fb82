#pragma once

// The frame loop's pause: the calling thread sleeps for the given time. In the
// browser the page gets its turn meanwhile, once a frame.
void sleepFor(unsigned milliseconds);
