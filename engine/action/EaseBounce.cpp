#include "engine/action/EaseBounce.h"

#include "engine/base/Create.h"

#include <cmath>

namespace engine {

namespace {

float bounceOut(float t)
{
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
} // namespace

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
    return inner ? EaseBounceOut::create(inner) : nullptr;
}

float EaseBounceIn::ease(float t) const
{
    return 1.f - bounceOut(1.f - t);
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
    return bounceOut(t);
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
    return inner ? EaseBounceInOut::create(inner) : nullptr;
}

float EaseBounceInOut::ease(float t) const
{
    if (t < 0.5f) return 0.5f * (1.f - bounceOut(1.f - 2.f * t));
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

} // namespace engine
