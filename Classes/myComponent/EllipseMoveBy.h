#pragma once
// A timed action that moves its node along an ellipse, from a start angle through a delta
// angle (degrees, counter-clockwise from the positive x axis), and turns the node so that its
// rotation follows the tangent of the way.

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

// Half-axes a (along x) and b (along y) in design units, and the ellipse's centre.
struct _ccEllipseConfig {
    float a = 0.f;
    float b = 0.f;
    engine::Vec2 centre;
};

class EllipseMoveBy : public engine::ActionInterval {
public:
    static EllipseMoveBy* create(float duration, const _ccEllipseConfig& config, float startAngle,
                                 float deltaAngle);
    bool initWithDuration(float duration, const _ccEllipseConfig& config, float startAngle, float deltaAngle);

    void update(float t) override;
    EllipseMoveBy* clone() const override;
    // The same ellipse travelled back from the end angle.
    EllipseMoveBy* reverse() const override;

protected:
    EllipseMoveBy() = default;

    _ccEllipseConfig _config;
    float _startAngle = 0.f;
    float _deltaAngle = 0.f;
};
