/*
 * Restarts an inner timed action each time it is done, passing on raw frame time instead of
 * progress. It derives from Action because it has no duration of its own, and isDone() stays
 * false, so it runs until something stops it.
 */
#include "engine/action/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* repeat = new RepeatForever();
    return autoreleaseOrDelete(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action)
{
    ENGINE_ASSERT(action, "RepeatForever: no action to repeat");
    if (!action) return false;
    _inner.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!_target) return;
    // Inner calls may stop or restart this action; the checks below then leave the new state
    // alone.
    const unsigned int generation = runGeneration();
    _inner->step(dt);
    for (int runs = 1; runs <= kMaxRunsPerStep; ++runs) {
        if (runGeneration() != generation || !_inner->isDone()) return;
        // Read before the restart, which begins a new run. A 0.5 s action that has reached 1.2 s
        // leaves 0.7 s: one more full run and 0.2 s of the next.
        const float leftOver = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        if (runGeneration() != generation) return;
        _inner->startWithTarget(_target);
        if (runGeneration() != generation) return;
        // An action of 0 s waits for the next frame here; otherwise it could use up all the runs
        // allowed in one step.
        if (_inner->getDuration() <= 0.f) return;
        _inner->step(leftOver > 0.f ? leftOver : 0.f);
    }
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = _inner->clone();
    return copy ? RepeatForever::create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    // A null reverse of the inner action is passed on as null.
    ActionInterval* back = _inner->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

} // namespace engine
