/*
 * Wraps a timed action and keeps the clock itself: the inner action is started and stopped along
 * with the wrapper, but its progress comes through update(ease(t)), not through its own step().
 */
#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    ENGINE_ASSERT(action, "ActionEase: no action to ease");
    if (!action) return false;
    _inner.reset(action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // Before the base stop, so the two unwind in the reverse of their start order.
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (_target) _inner->update(ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    _rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    _period = period;
    return ActionEase::initWithAction(action);
}

} // namespace engine
