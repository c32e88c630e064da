#pragma once
// Easings: an ActionEase runs a timed action with its progress bent by a curve (In starts
// slowly, Out ends slowly, InOut both). Back and Elastic overshoot below 0 or above 1.

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    // The eased progress for t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    RefPtr<ActionInterval> _inner;
};

// An easing with a rate (the exponent of EaseIn / EaseOut / EaseInOut).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    EaseRateAction() = default;
    float _rate = 2.f;
};

// An elastic easing with its period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

protected:
    EaseElastic() = default;
    float _period = kDefaultPeriod;
};

} // namespace engine
