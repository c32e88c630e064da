/*
 * Declares the cubic wrappers; with t in 0..1 their curves stay in 0..1 and do not overshoot.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Cubes of t.

class EaseCubicIn : public ActionEase {
public:
    static EaseCubicIn* create(ActionInterval* action);
    EaseCubicIn* clone() const override;
    // The result is an EaseCubicOut, so callers get only the base type.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseCubicIn() = default;
};

class EaseCubicOut : public ActionEase {
public:
    static EaseCubicOut* create(ActionInterval* action);
    EaseCubicOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseCubicOut() = default;
};

// Slow at both ends and fastest in the middle; being symmetric, it reverses into its own type.
class EaseCubicInOut : public ActionEase {
public:
    static EaseCubicInOut* create(ActionInterval* action);
    EaseCubicInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseCubicInOut() = default;
};

} // namespace engine
