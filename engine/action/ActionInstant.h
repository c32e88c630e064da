#pragma once
// An action that happens at one moment: at its first step (run alone, that is the next
// action update after runAction) or when a sequence or repeat reaches it. Game actions
// derive from it and override update(t) and clone.

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

} // namespace engine
