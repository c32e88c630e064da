/*
 * Gives an inner action a constant acceleration, a constant braking, or one after the other, by
 * squaring time. The curves start at 0 and end at 1 exactly, so no end needs a special case. clone
 * copies the inner action under the same curve, and reverse puts a reversed one under the mirrored
 * curve.
 */
#include "engine/action/EaseQuadratic.h"

#include "engine/base/Create.h"

#include <cmath>

namespace engine {

EaseQuadraticIn* EaseQuadraticIn::create(ActionInterval* action)
{
    auto* ease = new EaseQuadraticIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseQuadraticIn* EaseQuadraticIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseQuadraticIn::create(inner) : nullptr;
}

ActionEase* EaseQuadraticIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // A movement that sped up has to slow down when played backwards, hence the Out type.
    return inner ? EaseQuadraticOut::create(inner) : nullptr;
}

float EaseQuadraticIn::ease(float t) const
{
    return t * t;
}

EaseQuadraticOut* EaseQuadraticOut::create(ActionInterval* action)
{
    auto* ease = new EaseQuadraticOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseQuadraticOut* EaseQuadraticOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseQuadraticOut::create(inner) : nullptr;
}

ActionEase* EaseQuadraticOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseQuadraticIn::create(inner) : nullptr;
}

float EaseQuadraticOut::ease(float t) const
{
    // The same as 1 - (1 - t) * (1 - t): t = 0.5 gives -0.5 * -1.5 = 0.75.
    return -t * (t - 2.f);
}

EaseQuadraticInOut* EaseQuadraticInOut::create(ActionInterval* action)
{
    auto* ease = new EaseQuadraticInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseQuadraticInOut* EaseQuadraticInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseQuadraticInOut::create(inner) : nullptr;
}

ActionEase* EaseQuadraticInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseQuadraticInOut::create(inner) : nullptr;
}

float EaseQuadraticInOut::ease(float t) const
{
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t;
    // Restarts the second half at 0, so t = 0.75 becomes 1.5, then 0.5, and the next line gives
    // -0.5 * (-0.75 - 1) = 0.875. At the joint both formulas give 0.5.
    t -= 1.f;
    return -0.5f * (t * (t - 2.f) - 1.f);
}

} // namespace engine
