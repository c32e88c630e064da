#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns to an angle (degrees, clockwise positive) the short way round; the node ends at
// exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    RotateTo() = default;
    float _end = 0.f;
    float _start = 0.f;
    float _delta = 0.f;
};

} // namespace engine
