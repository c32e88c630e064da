/*
 * Drives an inner action with powers of two, so that its speed grows or fades by a constant factor
 * over equal times. Such a curve comes close to its resting end without reaching it, which is why
 * each ease method treats that end as a special case. In and Out mirror each other and swap on
 * reverse, while InOut reverses into itself.
 */
#include "engine/action/EaseExponential.h"

#include "engine/base/Create.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    auto* ease = new EaseExponentialIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseExponentialIn::create(inner) : nullptr;
}

ActionEase* EaseExponentialIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseExponentialOut::create(inner) : nullptr;
}

float EaseExponentialIn::ease(float t) const
{
    // Without the test, t = 0 would give 2^-10, about 0.001, and the action would not begin
    // exactly at its start. At t = 1 the power is exactly 1.
    return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    auto* ease = new EaseExponentialOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseExponentialOut::create(inner) : nullptr;
}

ActionEase* EaseExponentialOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseExponentialIn::create(inner) : nullptr;
}

float EaseExponentialOut::ease(float t) const
{
    // Here the gap is at the far end: 1 - 2^-10 is about 0.999, so t = 1 is set to 1 to finish the
    // movement.
    return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    auto* ease = new EaseExponentialInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseExponentialInOut::create(inner) : nullptr;
}

ActionEase* EaseExponentialInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseExponentialInOut::create(inner) : nullptr;
}

float EaseExponentialInOut::ease(float t) const
{
    // Both ends rest here, so both are passed through as they are.
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    // Half-height In curve, then half-height Out curve: t = 0.25 gives 2^-5 / 2 = 0.015625, t =
    // 0.75 gives 0.984375, and both meet at 0.5.
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

} // namespace engine
