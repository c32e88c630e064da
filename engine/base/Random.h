#pragma once
// Seedable random numbers: a run seeded the same way replays the same draws.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t value);
    // Uniform integer in [low, high]; returns low when high < low.
    static int nextInt(int low, int high);
    // Uniform float in [0, 1).
    static float next01();
    // Uniform float in [-1, 1), for particle variances.
    static float nextMinus1To1();
    // A non-negative 31-bit integer, as lrand48 gives.
    static long nextLong();
};

} // namespace engine
