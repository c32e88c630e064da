/*
 * Declares three easing actions that wrap an interval action and reshape its progress through
 * ease(). Each has its own create and clone so that a copy keeps the same curve, while reverse()
 * returns the base type ActionEase, so callers can't count on getting the same class back.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Quarter and half sine waves.

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineIn() = default;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineOut() = default;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineInOut() = default;
};

} // namespace engine
