/*
 * Applies a cubic time curve to an inner action, for a slow start, a slow end or both. The ease
 * methods are pure functions of t; the inner action is the only state that clone and reverse carry
 * over. Since reversed movement meets the curve from its other end, In and Out swap on reverse.
 */
#include "engine/action/EaseCubic.h"

#include "engine/base/Create.h"

#include <cmath>

namespace engine {

EaseCubicIn* EaseCubicIn::create(ActionInterval* action)
{
    auto* ease = new EaseCubicIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseCubicIn* EaseCubicIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseCubicIn::create(inner) : nullptr;
}

ActionEase* EaseCubicIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // EaseCubicOut(t) is 1 - EaseCubicIn(1 - t), so the reversed action retraces the same path in
    // time.
    return inner ? EaseCubicOut::create(inner) : nullptr;
}

float EaseCubicIn::ease(float t) const
{
    return t * t * t;
}

EaseCubicOut* EaseCubicOut::create(ActionInterval* action)
{
    auto* ease = new EaseCubicOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseCubicOut* EaseCubicOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseCubicOut::create(inner) : nullptr;
}

ActionEase* EaseCubicOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseCubicIn::create(inner) : nullptr;
}

float EaseCubicOut::ease(float t) const
{
    // Shifting t to -1..0 makes the cube rise from -1 to 0, and adding 1 lifts it to 0..1: t = 0.5
    // gives -0.125 + 1 = 0.875.
    t -= 1.f;
    return t * t * t + 1.f;
}

EaseCubicInOut* EaseCubicInOut::create(ActionInterval* action)
{
    auto* ease = new EaseCubicInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseCubicInOut* EaseCubicInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseCubicInOut::create(inner) : nullptr;
}

ActionEase* EaseCubicInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseCubicInOut::create(inner) : nullptr;
}

float EaseCubicInOut::ease(float t) const
{
    // Doubling gives each half its own unit of time: t = 0.25 becomes 0.5 and gives 0.0625, while
    // t = 0.75 becomes 1.5, then -0.5, and gives 0.9375.
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

} // namespace engine
