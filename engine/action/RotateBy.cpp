/*
 * Turns a node by adding a share of a fixed angle to the rotation read at the start. Unlike MoveBy
 * it doesn't track changes made by others, so each update overwrites them.
 */
#include "engine/action/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    auto* action = new RotateBy();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, deltaDegrees));
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees)
{
    ActionInterval::initWithDuration(duration);
    _delta = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target ? target->getRotation() : 0.f;
}

void RotateBy::update(float t)
{
    // From 30 with a delta of 720, t = 0.5 sets 390; the angle isn't wrapped, which is what allows
    // several full turns.
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }

// Turns back by the same angle from wherever the node is when the reverse starts.
RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_delta); }

} // namespace engine
