/*
 * Keeps game time as a running sum of frame steps and derives wall time by adding it to one stored
 * system time.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

namespace {
double g_gameSeconds = 0.0;
// Negative means not taken yet; the first epochMillis call or a reset fills it.
int64_t g_epochAtZero = -1;

int64_t systemEpochMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

double Clock::now() { return g_gameSeconds; }

int64_t Clock::epochMillis()
{
    if (g_epochAtZero < 0) {
        g_epochAtZero = systemEpochMillis();
    }
    return g_epochAtZero + static_cast<int64_t>(g_gameSeconds * 1000.0);
}

void Clock::advance(double seconds)
{
    // Zero, negative and NaN steps are ignored, so game time can't run backwards between resets.
    if (seconds > 0.0) {
        g_gameSeconds += seconds;
    }
}

void Clock::reset(int64_t epochMillisAtZero)
{
    g_gameSeconds = 0.0;
    g_epochAtZero = epochMillisAtZero >= 0 ? epochMillisAtZero : systemEpochMillis();
}

} // namespace engine
