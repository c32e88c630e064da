/*
 * Runs one inner action several times within a single interval. Progress is turned back into
 * seconds, and _completed and _innerStarted record how far the runs have come, so one update can
 * finish several runs and then advance the next.
 */
#include "engine/action/Repeat.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    auto* repeat = new Repeat();
    return autoreleaseOrDelete(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    ENGINE_ASSERT(action, "Repeat: no action to repeat");
    if (!action) return false;
    _inner.reset(action);
    _times = times;
    // The length is fixed here, so the inner duration should not change afterwards. With 0 times
    // it is 0 s and update runs nothing.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
}

void Repeat::stop()
{
    // Between runs the inner action is already stopped and must not be stopped again.
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target) return;
    // Inner calls can stop or restart this repeat. A changed generation means the state belongs to
    // another run, so update returns without touching it.
    const unsigned int generation = runGeneration();
    const double innerDuration = _inner->getDuration();
    const double time = static_cast<double>(t) * _duration;
    while (_completed < _times) {
        if (!_innerStarted) {
            // Set before the call, so that a stop() made during the start also reaches the inner
            // action.
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (runGeneration() != generation) return;
        }
        const double start = innerDuration * _completed;
        // With 3 runs of 0.5 s, t = 0.8 is 1.2 s: the runs ending at 0.5 and 1.0 finish here, and
        // the third gets (1.2 - 1.0) / 0.5 = 0.4 below.
        if (time + kTimeEpsilon >= start + innerDuration) {
            _inner->update(1.f);
            if (runGeneration() != generation) return;
            _inner->stop();
            if (runGeneration() != generation) return;
            _innerStarted = false;
            ++_completed;
            continue;
        }
        _inner->update(static_cast<float>((time - start) / innerDuration));
        return;
    }
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = _inner->clone();
    // An inner action that can't be copied makes the whole clone null.
    return copy ? Repeat::create(copy, _times) : nullptr;
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? Repeat::create(back, _times) : nullptr;
}

} // namespace engine
