/*
 * All draws share one generator with a fixed starting seed, so each draw shifts the ones after it.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& generator()
{
    static std::mt19937_64 g(0x5eedu);
    return g;
}
} // namespace

void Random::seed(uint64_t value) { generator().seed(value); }

int Random::nextInt(int low, int high)
{
    if (high <= low) {
        return low;
    }
    std::uniform_int_distribution<int> d(low, high);
    return d(generator());
}

float Random::next01()
{
    // Keeps the top 24 bits, which a float holds exactly, so the maximum 16777215/16777216 never
    // rounds up to 1.
    return static_cast<float>((generator()() >> 40) * (1.0 / 16777216.0));
}

float Random::nextMinus1To1() { return next01() * 2.f - 1.f; }

long Random::nextLong() { return static_cast<long>(generator()() >> 33); }

} // namespace engine
