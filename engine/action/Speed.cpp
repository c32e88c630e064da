/*
 * Wraps a timed action and scales the time steps passed to it. The inner action keeps its own
 * duration and progress and decides when the whole is done; start and stop are handed on to it,
 * and copies keep the speed factor.
 */
#include "engine/action/Speed.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed)
{
    auto* result = new Speed();
    return autoreleaseOrDelete(result, result->initWithAction(action, speed));
}

bool Speed::initWithAction(ActionInterval* action, float speed)
{
    ENGINE_ASSERT(action, "Speed: no action to run");
    if (!action) return false;
    _inner.reset(action);
    _speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2, a step of 0.1 s moves the inner action on by 0.2 s.
    if (_target) _inner->step(dt * _speed);
}

bool Speed::isDone() const { return _inner->isDone(); }

Speed* Speed::clone() const
{
    ActionInterval* copy = _inner->clone();
    return copy ? Speed::create(copy, _speed) : nullptr;
}

Speed* Speed::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? Speed::create(back, _speed) : nullptr;
}

} // namespace engine
