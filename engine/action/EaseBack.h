/*
 * Declares three wrappers that differ only in their time curve and in the type that reverse gives
 * back.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Backs up before moving on (In) or overshoots and comes back (Out); overshoot 1.70158.

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    // Typed as the common base because the result is an EaseBackOut, not another EaseBackIn.
    ActionEase* reverse() const override;
    // Dips below 0 early on, so the inner action has to accept times outside 0..1.
    float ease(float t) const override;

protected:
    EaseBackIn() = default;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

// Backs up below 0 in the first half and overshoots 1 in the second.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackInOut() = default;
};

} // namespace engine
