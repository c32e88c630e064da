#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns by an angle (degrees, clockwise positive; beyond 360 turns more than once).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    float _delta = 0.f;
    float _start = 0.f;
};

} // namespace engine
