/*
 * Moves a node to a fixed point by blending between the position read at the start and the end
 * position. The node's position is not read again during the run, so moves made by others are
 * overwritten.
 */
#include "engine/action/MoveTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new MoveTo();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    ActionInterval::initWithDuration(duration);
    _end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target ? target->getPosition() : Vec2();
}

void MoveTo::update(float t)
{
    if (!_target) return;
    // From x = 10 to 30, t = 0.25 gives 15. At t = 1 _end is used directly, because float rounding
    // in the sum could miss it.
    _target->setPosition(t == 1.f ? _end : _start + (_end - _start) * t);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _end); }

} // namespace engine
