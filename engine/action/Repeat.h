#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs an action a number of times in a row. Every run of an instant action fires; a repeat
// of only instant actions lasts 0 s and runs all of its times in its first step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned int getTimes() const { return _times; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    Repeat() = default;

    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerStarted = false;
};

} // namespace engine
