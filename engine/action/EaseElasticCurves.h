/*
 * Declares the spring wrappers, which add no fields of their own: the period comes in through
 * create and is kept by the EaseElastic base.
 */
#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Springs: a decaying sine of the given period (0.3 by default) around the end (Out) or the start (In).

class EaseElasticIn : public EaseElastic {
public:
    // A shorter period gives more swings within the same duration.
    static EaseElasticIn* create(ActionInterval* action, float period = EaseElastic::kDefaultPeriod);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    // Goes below 0 as well as above it before reaching 1, so the inner action must cope with such
    // times.
    float ease(float t) const override;

protected:
    EaseElasticIn() = default;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = EaseElastic::kDefaultPeriod);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticOut() = default;
};

// Swings around the start in the first half and around the end in the second.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = EaseElastic::kDefaultPeriod);
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticInOut() = default;
};

} // namespace engine
