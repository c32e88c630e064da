#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs a timed action again and again until it is stopped. Time left over when a run ends
// goes to the next run; an action of 0 s runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    // Runs of a short action one step may complete before the rest of its time is dropped.
    static constexpr int kMaxRunsPerStep = 100;

protected:
    RepeatForever() = default;
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
