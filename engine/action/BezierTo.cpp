/*
 * Moves a node to absolute points by turning them into offsets from its position at start and
 * reusing the relative curve. _absolute keeps the points as given, while _config is rewritten by
 * each startWithTarget.
 */
#include "engine/action/BezierTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierTo();
    const bool ok = action->initWithDuration(duration, config);
    action->_absolute = config;
    return autoreleaseOrDelete(action, ok);
}

void BezierTo::startWithTarget(Node* target)
{
    // Must come first: it sets _start, which the subtractions below use.
    BezierBy::startWithTarget(target);
    _config.controlPoint1 = _absolute.controlPoint1 - _start;
    _config.controlPoint2 = _absolute.controlPoint2 - _start;
    _config.endPosition = _absolute.endPosition - _start;
}

void BezierTo::update(float t)
{
    if (!_target) return;
    // At t = 1 the stored end is used directly, because subtracting _start and adding it back can
    // leave a rounding error.
    _target->setPosition(t == 1.f ? _absolute.endPosition
                                  : _start + pointAt(_config.controlPoint1, _config.controlPoint2,
                                                     _config.endPosition, t));
}

// Copies _absolute, since _config holds offsets once the action has started.
BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _absolute); }

} // namespace engine
