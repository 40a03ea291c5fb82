#pragma once

#include <chrono>
#include <string>

// How many times longer the tests give the game and the display servers: 1,
// but more under qemu (tools/check-arch.sh), where every program runs several
// times slower than on the machine itself.
constexpr int TIME_SCALE = QUELLBRAND_TEST_TIME_SCALE;

// A limit on how long something may take, grown by TIME_SCALE.
constexpr std::chrono::milliseconds scaled(std::chrono::milliseconds limit) {
    return limit * TIME_SCALE;
}

// "10 s", for the messages that name a limit.
inline std::string inSeconds(std::chrono::milliseconds limit) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
}
