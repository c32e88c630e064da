/*
 * Eases an inner action by a power that the caller chooses, kept in _rate and passed on by clone
 * and reverse. A rate of 1 leaves time linear, and larger rates make the change of speed stronger.
 * With a fractional exponent std::pow gives NaN for a negative t, so these curves expect t from 0
 * up.
 */
#include "engine/action/EaseRate.h"

#include "engine/base/Create.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, rate));
}

EaseIn* EaseIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseIn::create(inner, _rate) : nullptr;
}

ActionEase* EaseIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // The rate goes over unchanged, since EaseOut takes the reciprocal itself.
    return inner ? EaseOut::create(inner, _rate) : nullptr;
}

float EaseIn::ease(float t) const
{
    return std::pow(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseOut::create(inner, _rate) : nullptr;
}

ActionEase* EaseOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseIn::create(inner, _rate) : nullptr;
}

float EaseOut::ease(float t) const
{
    // Undoes EaseIn of the same rate: for rate 2, t = 0.5 gives about 0.707 here and 0.25 there.
    // The rate must not be zero.
    return std::pow(t, 1.f / _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, rate));
}

EaseInOut* EaseInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseInOut::create(inner, _rate) : nullptr;
}

ActionEase* EaseInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseInOut::create(inner, _rate) : nullptr;
}

float EaseInOut::ease(float t) const
{
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, _rate);
    // 2 - t counts down from 1 to 0, which mirrors the first half: for rate 3, t = 0.25 gives
    // 0.0625 and t = 0.75 gives 0.9375.
    return 1.f - 0.5f * std::pow(2.f - t, _rate);
}

} // namespace engine
