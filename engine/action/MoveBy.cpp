/*
 * Moves a node by an offset while keeping moves made by others. It remembers the position it last
 * set, and on the next update treats any difference from it as a shift of the start.
 */
#include "engine/action/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* action = new MoveBy();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta)
{
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float t)
{
    if (!_target) return;
    // If this action last set x = 5 and the node is now at 8, _start.x goes up by 3 and the rest
    // of the move is carried along.
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + _delta * t;
    _target->setPosition(position);
    // Without this the action's own move would count as someone else's next time.
    _previous = position;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

} // namespace engine
