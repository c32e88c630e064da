/*
 * Turns a node to a fixed angle, choosing the shorter direction when the action starts, since that
 * depends on the node's rotation at that moment.
 */
#include "engine/action/RotateTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees)
{
    ActionInterval::initWithDuration(duration);
    _end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target ? target->getRotation() : 0.f;
    // fmod keeps the sign and drops full turns; the next two lines bring the rest into -180..180.
    // From 350 to 10 it is -340, which becomes +20.
    _delta = std::fmod(_end - _start, 360.f);
    if (_delta > 180.f) _delta -= 360.f;
    if (_delta < -180.f) _delta += 360.f;
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // That turn would end at 370, so the last step sets the requested 10 instead.
    _target->setRotation(t == 1.f ? _end : _start + _delta * t);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }

} // namespace engine
