/*
 * Declares the bounce wrappers, whose eased time touches its limit several times but does not pass
 * it for t in 0..1.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Bounces against the end (Out) or leaves the start in bounces (In).

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    // Gives an EaseBounceOut around the reversed inner action, hence the base return type.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceIn() = default;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceOut() = default;
};

// Leaves in bounces during the first half and lands in bounces during the second, passing 0.5 at
// mid-time.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceInOut() = default;
};

} // namespace engine
