#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// A cubic Bezier curve: two control points and the end. BezierBy reads them as offsets from
// the start; BezierTo as positions.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves along a cubic curve relative to the start (moves made meanwhile by others are kept).
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;
    static Vec2 pointAt(const Vec2& p1, const Vec2& p2, const Vec2& p3, float t);

    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

} // namespace engine
