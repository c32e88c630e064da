/*
 * Moves a node along a cubic curve measured from where it stands when the action starts.
 * startWithTarget records that position and update adds the curve's offset to it, so
 * startWithTarget has to run first. clone and reverse carry over duration and curve, not progress.
 */
#include "engine/action/BezierBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierBy();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config)
{
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update finds no outside movement to add.
    _start = _previous = target ? target->getPosition() : Vec2();
}

Vec2 BezierBy::pointAt(const Vec2& p1, const Vec2& p2, const Vec2& p3, float t)
{
    // B(t) = 3(1−t)²t·P1 + 3(1−t)t²·P2 + t³·P3, with P0 at the origin.
    const float u = 1.f - t;
    return p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

void BezierBy::update(float t)
{
    if (!_target) return;
    // Movement by others since the last update shifts the whole curve: last set to (10, 0) and now
    // found at (15, 0), the node moves _start by (5, 0).
    _start += _target->getPosition() - _previous;
    const Vec2 position =
        _start + pointAt(_config.controlPoint1, _config.controlPoint2, _config.endPosition, t);
    _target->setPosition(position);
    _previous = position;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

BezierBy* BezierBy::reverse() const
{
    // The same curve walked back, seen from its end.
    BezierConfig back;
    // The control points swap roles and are measured from the old end: end (10, 0) with second
    // control point (8, 4) gives a first one of (-2, 4).
    back.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    back.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    back.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, back);
}

} // namespace engine
