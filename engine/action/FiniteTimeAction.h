#pragma once
// An action with a known duration (instant actions last 0 s).

#include "engine/action/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    // Seconds.
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration < 0.f ? 0.f : duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float _duration = 0.f;
};

} // namespace engine
