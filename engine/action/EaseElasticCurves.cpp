/*
 * Bends the time of an inner action into a spring-like swing around its start, its end or both. An
 * exponential factor sets the size of the swing and _period its pace, so clone and reverse hand
 * the period on together with the inner action. The Out form uses the shared curves::elasticOut;
 * the other two work out their sine here and all need a non-zero period.
 */
#include "engine/action/EaseElasticCurves.h"

#include "engine/action/EaseCurves.h"
#include "engine/base/Create.h"
#include "engine/base/MathConstants.h"

#include <cmath>

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    auto* ease = new EaseElasticIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, period));
}

EaseElasticIn* EaseElasticIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseElasticIn::create(inner, _period) : nullptr;
}

ActionEase* EaseElasticIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // Keeping the period makes the Out curve an exact mirror of this one.
    return inner ? EaseElasticOut::create(inner, _period) : nullptr;
}

float EaseElasticIn::ease(float t) const
{
    // The ends are returned untouched because the exponential does not fade to zero: at t = 0 it
    // would still be 2^-10, about 0.001.
    if (t == 0.f || t == 1.f) return t;
    const float s = _period / 4.f;
    // With t in -1..0 the swing grows towards the end; for a period of 0.3, t = 0.85 gives about
    // -0.354, below the start.
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / _period);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    auto* ease = new EaseElasticOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, period));
}

EaseElasticOut* EaseElasticOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseElasticOut::create(inner, _period) : nullptr;
}

ActionEase* EaseElasticOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseElasticIn::create(inner, _period) : nullptr;
}

float EaseElasticOut::ease(float t) const
{
    return curves::elasticOut(t, _period);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    auto* ease = new EaseElasticInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action, period));
}

EaseElasticInOut* EaseElasticInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseElasticInOut::create(inner, _period) : nullptr;
}

ActionEase* EaseElasticInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseElasticInOut::create(inner, _period) : nullptr;
}

float EaseElasticInOut::ease(float t) const
{
    if (t == 0.f || t == 1.f) return t;
    const float s = _period / 4.f;
    // Maps t to -1..1 with the middle at 0. There the sine is -1, so the first formula approaches
    // 0.5 and the second gives -0.5 + 1 = 0.5, and the halves join without a jump.
    t = 2.f * t - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / _period);
    return 0.5f * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / _period) + 1.f;
}

} // namespace engine
