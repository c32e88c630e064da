/*
 * Makes an inner action bounce at its start, its end or both by bending time through one shared
 * curve, curves::bounceOut. The In form is that curve turned around, and the InOut form joins
 * half-size copies of both. Reversal swaps In with Out, so the bounces stay at the same end of the
 * movement.
 */
#include "engine/action/EaseBounce.h"

#include "engine/action/EaseCurves.h"
#include "engine/base/Create.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    auto* ease = new EaseBounceIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBounceIn* EaseBounceIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBounceIn::create(inner) : nullptr;
}

ActionEase* EaseBounceIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // Null from the inner reverse is passed on and no ease is built.
    return inner ? EaseBounceOut::create(inner) : nullptr;
}

float EaseBounceIn::ease(float t) const
{
    // Flips both time and value: bounceOut(0.5) is 0.765625, so t = 0.5 gives 0.234375 here.
    return 1.f - curves::bounceOut(1.f - t);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    auto* ease = new EaseBounceOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBounceOut* EaseBounceOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBounceOut::create(inner) : nullptr;
}

ActionEase* EaseBounceOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBounceIn::create(inner) : nullptr;
}

float EaseBounceOut::ease(float t) const
{
    return curves::bounceOut(t);
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    auto* ease = new EaseBounceInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseBounceInOut* EaseBounceInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseBounceInOut::create(inner) : nullptr;
}

ActionEase* EaseBounceInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // The two halves mirror each other, so the type stays the same.
    return inner ? EaseBounceInOut::create(inner) : nullptr;
}

float EaseBounceInOut::ease(float t) const
{
    // Each half stretches its share of t to the full 0..1 and shrinks the result to half height: t
    // = 0.25 gives 0.5 * (1 - 0.765625), about 0.117, and t = 0.75 gives about 0.883. Both halves
    // meet at 0.5.
    if (t < 0.5f) return 0.5f * (1.f - curves::bounceOut(1.f - 2.f * t));
    return 0.5f * curves::bounceOut(2.f * t - 1.f) + 0.5f;
}

} // namespace engine
