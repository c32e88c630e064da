/*
 * Places the target from the progress t alone, with the angles kept in degrees until update()
 * converts them. Nothing is added to the node's earlier position, so it goes straight to the
 * ellipse on the first update.
 */
#include "myComponent/EllipseMoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <new>

using namespace engine;

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

EllipseMoveBy* EllipseMoveBy::create(float duration, const _ccEllipseConfig& config, float startAngle,
                                     float deltaAngle)
{
    auto* action = new (std::nothrow) EllipseMoveBy();
    return autoreleaseOrDelete(action, action && action->initWithDuration(duration, config, startAngle, deltaAngle));
}

bool EllipseMoveBy::initWithDuration(float duration, const _ccEllipseConfig& config, float startAngle,
                                     float deltaAngle)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _config = config;
    _startAngle = startAngle;
    _deltaAngle = deltaAngle;
    return true;
}

void EllipseMoveBy::update(float t)
{
    if (!_target) return;
    const float theta = (_startAngle + _deltaAngle * t) * kRadiansPerDegree;
    _target->setPosition(_config.centre + Vec2(_config.a * std::cos(theta), _config.b * std::sin(theta)));
    // The angle goes back to degrees and is subtracted from 90: at angle 0 the rotation is 90, at
    // angle 90 it is 0.
    _target->setRotation(90.f - theta * kDegreesPerRadian);
}

EllipseMoveBy* EllipseMoveBy::clone() const
{
    return EllipseMoveBy::create(getDuration(), _config, _startAngle, _deltaAngle);
}

EllipseMoveBy* EllipseMoveBy::reverse() const
{
    // Starts at the old end and negates the delta: 30 with delta 90 becomes 120 with delta -90,
    // ending at 30.
    return EllipseMoveBy::create(getDuration(), _config, _startAngle + _deltaAngle, -_deltaAngle);
}
