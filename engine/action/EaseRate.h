/*
 * Declares the easings with an adjustable strength; EaseRateAction holds the rate for all three.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Polynomial easings with a rate: In is t^rate, Out is t^(1/rate).

class EaseIn : public EaseRateAction {
public:
    // The rate has no default; above 1 the start is slow, between 0 and 1 it is fast.
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseIn() = default;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseOut() = default;
};

// Applies the rate to each half separately, so any positive rate still passes 0.5 at mid-time.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseInOut() = default;
};

} // namespace engine
