/*
 * Declares the quadratic wrappers, the gentlest of the whole-power curves beside the cubic ones,
 * with results inside 0..1 for t in 0..1.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Squares of t.

class EaseQuadraticIn : public ActionEase {
public:
    static EaseQuadraticIn* create(ActionInterval* action);
    EaseQuadraticIn* clone() const override;
    // Returns the base type because the reversed action is an EaseQuadraticOut.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseQuadraticIn() = default;
};

class EaseQuadraticOut : public ActionEase {
public:
    static EaseQuadraticOut* create(ActionInterval* action);
    EaseQuadraticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseQuadraticOut() = default;
};

// Speeds up until the middle and brakes from there; its reverse has the same type.
class EaseQuadraticInOut : public ActionEase {
public:
    static EaseQuadraticInOut* create(ActionInterval* action);
    EaseQuadraticInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseQuadraticInOut() = default;
};

} // namespace engine
