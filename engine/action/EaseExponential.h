/*
 * Declares the exponential wrappers, the ones to take for a sharper change of speed than squares
 * or cubes give.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Powers of two: nearly still at one end, fast at the other.

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
    // Half of the time covers only about 3% of the way: ease(0.5) is 2^-5 = 0.03125.
    float ease(float t) const override;

protected:
    EaseExponentialIn() = default;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
    // The mirrored case: ease(0.5) is already 0.96875.
    float ease(float t) const override;

protected:
    EaseExponentialOut() = default;
};

// Rests at both ends and makes nearly all its way around the middle.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseExponentialInOut() = default;
};

} // namespace engine
