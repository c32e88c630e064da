/*
 * Computes easing values from t alone, with no state kept between calls.
 */
#include "engine/action/EaseCurves.h"

#include "engine/base/MathConstants.h"

#include <cmath>

namespace engine::curves {

namespace {
constexpr float kOvershoot = 1.70158f;
} // namespace

float bounceOut(float t)
{
    // 7.5625 is 2.75 squared, so this piece reaches exactly 1 at t = 1 / 2.75; the later pieces
    // dip to 0.75, 0.9375 and 0.984375.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    if (t == 0.f || t == 1.f) return t;
    // A quarter-period shift starts the sine at -1, so the curve leaves from 0; period must not be
    // zero.
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

float backIn(float t)
{
    const float s = kOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

} // namespace engine::curves
