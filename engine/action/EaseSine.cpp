/*
 * Eases an inner action along pieces of a sine wave, which gives a soft change of speed. In and
 * Out each use a quarter wave and InOut a half wave, so for t in 0..1 the results stay in 0..1.
 * Reversing swaps the quarter waves and leaves the half wave as it is.
 */
#include "engine/action/EaseSine.h"

#include "engine/base/Create.h"
#include "engine/base/MathConstants.h"

#include <cmath>

namespace engine {

namespace {
// A quarter turn in radians, the angle that t = 1 stands for in the In and Out curves.
constexpr float kHalfPi = kPi / 2.f;
} // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    auto* ease = new EaseSineIn();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseSineIn* EaseSineIn::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseSineIn::create(inner) : nullptr;
}

ActionEase* EaseSineIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineOut::create(inner) : nullptr;
}

float EaseSineIn::ease(float t) const
{
    // The cosine falls slowly from 1 at first, so the start is slow: t = 0.5 gives 1 - 0.707,
    // about 0.293.
    return 1.f - std::cos(t * kHalfPi);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    auto* ease = new EaseSineOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseSineOut* EaseSineOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseSineOut::create(inner) : nullptr;
}

ActionEase* EaseSineOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineIn::create(inner) : nullptr;
}

float EaseSineOut::ease(float t) const
{
    // Mirrors the In curve: t = 0.5 gives about 0.707, which is 1 - 0.293.
    return std::sin(t * kHalfPi);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    auto* ease = new EaseSineInOut();
    return autoreleaseOrDelete(ease, ease->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const
{
    ActionInterval* inner = _inner->clone();
    return inner ? EaseSineInOut::create(inner) : nullptr;
}

ActionEase* EaseSineInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineInOut::create(inner) : nullptr;
}

float EaseSineInOut::ease(float t) const
{
    // The cosine runs from 1 to -1; subtracting 1 and scaling by -0.5 turns that into 0 to 1. One
    // formula covers both halves: t = 0.25 gives about 0.146 and t = 0.75 about 0.854.
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

} // namespace engine
