#pragma once
// A timed action: step() accumulates game time and calls update(elapsed / duration). Game
// actions derive from it: call initWithDuration, override update(t) and clone.

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Seconds; 0 is allowed (the action ends at its first step).
    bool initWithDuration(float duration);

    // Seconds of game time since the start.
    float getElapsed() const { return static_cast<float>(_elapsed); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Sums of float frame steps drift; a time this close to a boundary counts as reached.
    static constexpr double kTimeEpsilon = 1e-5;

protected:
    ActionInterval() = default;
    double _elapsed = 0.0;
};

} // namespace engine
