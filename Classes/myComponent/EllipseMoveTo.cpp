/*
 * Turns an end angle into the delta that the inherited update() works with, and keeps the end
 * angle so that a clone can be built from it.
 */
#include "myComponent/EllipseMoveTo.h"

#include "engine/base/Create.h"

#include <new>

EllipseMoveTo* EllipseMoveTo::create(float duration, const _ccEllipseConfig& config, float startAngle,
                                     float endAngle)
{
    auto* action = new (std::nothrow) EllipseMoveTo();
    // From 90 to 30 the delta is -60, so the node travels clockwise.
    const bool ok = action && action->initWithDuration(duration, config, startAngle, endAngle - startAngle);
    if (ok) action->_endAngle = endAngle;
    return engine::autoreleaseOrDelete(action, ok);
}

EllipseMoveTo* EllipseMoveTo::clone() const
{
    return EllipseMoveTo::create(getDuration(), _config, _startAngle, _endAngle);
}
