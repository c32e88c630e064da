#pragma once
// The engine's one clock. Game time advances only when the director steps a frame, so a
// headless run or a test replays exactly; wall time (for dates and millisecond stamps) is
// the wall time at start-up plus the game time since.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds of game time since start-up (or the last reset).
    static double now();
    // Wall-clock milliseconds since the Unix epoch, moving with game time (64-bit: past 2038).
    static int64_t epochMillis();
    static int64_t epochSeconds() { return epochMillis() / 1000; }

    // Called by the director once per frame.
    static void advance(double seconds);
    // Tests: start again at zero, optionally at a given wall time.
    static void reset(int64_t epochMillisAtZero = -1);
};

} // namespace engine
