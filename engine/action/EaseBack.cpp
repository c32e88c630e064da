/*
 * Reshapes the time of an inner action so that it backs up before the start, overshoots the end,
 * or does both. Each ease method maps linear time to eased time, and results may fall below 0 or
 * rise above 1. In and Out are mirror images, so reversing one reverses the inner action and wraps
 * it in the other.
 */
#include "engine/action/EaseBack.h"

#include "engine/action/EaseCurves.h"
#include "engine/base/Create.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
} // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    auto* ease = new EaseBackIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBackIn* EaseBackIn::clone() const
{
    // The inner action is cloned too, so the copy does not share it with this ease; if that gives
    // null, so does clone.
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBackIn::create(inner) : nullptr;
}

ActionEase* EaseBackIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBackOut::create(inner) : nullptr;
}

float EaseBackIn::ease(float t) const
{
    return curves::backIn(t);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    auto* ease = new EaseBackOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBackOut* EaseBackOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBackOut::create(inner) : nullptr;
}

ActionEase* EaseBackOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBackIn::create(inner) : nullptr;
}

float EaseBackOut::ease(float t) const
{
    const float s = kOvershoot;
    t -= 1.f;
    // Equals 1 - backIn(1 - t): at t = 0.5 backIn gives about -0.088 and this gives about 1.088.
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    auto* ease = new EaseBackInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBackInOut* EaseBackInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBackInOut::create(inner) : nullptr;
}

ActionEase* EaseBackInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // This curve is its own mirror image, so the reversed inner action keeps the same easing.
    return inner ? EaseBackInOut::create(inner) : nullptr;
}

float EaseBackInOut::ease(float t) const
{
    // The larger factor, about 2.595, deepens the swing, which the 0.5 below halves again.
    const float s = kOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    // The second half runs from -1 to 0; at its start the formula gives 0.5 * (-1 + 2) = 0.5,
    // where the first half ends.
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

} // namespace engine
