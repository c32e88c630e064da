#pragma once

#include "engine/action/BezierBy.h"

namespace engine {

// Moves along a cubic curve given in absolute positions; it ends exactly at the end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;

protected:
    BezierTo() = default;
    BezierConfig _absolute;
};

} // namespace engine
