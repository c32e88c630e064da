/*
 * Runs several timed actions side by side from one progress value. init() keeps the non-null
 * actions and takes the longest duration; startWithTarget() just resets the states, and update()
 * starts the children, hands them their own progress and stops them as their time runs out.
 * _states matches _actions index for index, so the two must stay the same size.
 */
#include "engine/action/Spawn.h"

#include "engine/base/Create.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    auto* action = new Spawn();
    return autoreleaseOrDelete(action, action->init(actions));
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions)
{
    _actions.clear();
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    _states.assign(_actions.size(), State::Waiting);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _states.assign(_actions.size(), State::Waiting);
}

void Spawn::stop()
{
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == State::Running) _actions.at(i)->stop();
        _states[i] = State::Waiting;
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!_target) return;
    // Compared again after the calls into a child: if the number changed meanwhile, this loop
    // belongs to an old run and must leave the states alone.
    const unsigned int generation = runGeneration();
    const double time = static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == State::Finished) continue;
        FiniteTimeAction* action = _actions.at(i);
        if (_states[i] == State::Waiting) {
            _states[i] = State::Running;
            action->startWithTarget(_target);
            if (runGeneration() != generation) return;
        }
        const double duration = action->getDuration();
        // In a 2 s spawn, a 0.5 s child gets 0.4 at t = 0.1 and ends at t = 0.25. A child of zero
        // length ends here at once, so the division below does not meet a zero.
        if (time + kTimeEpsilon >= duration) {
            _states[i] = State::Finished;
            action->update(1.f);
            if (runGeneration() != generation) return;
            action->stop();
            if (runGeneration() != generation) return;
        } else {
            action->update(static_cast<float>(time / duration));
            if (runGeneration() != generation) return;
        }
    }
}

Spawn* Spawn::clone() const
{
    Vector<FiniteTimeAction*> copies;
    return cloneEach(_actions, copies) ? Spawn::create(copies) : nullptr;
}

Spawn* Spawn::reverse() const
{
    Vector<FiniteTimeAction*> reversed;
    // The order is kept because the children start together, not one after another.
    return reverseEach(_actions, /*backward=*/false, reversed) ? Spawn::create(reversed) : nullptr;
}

} // namespace engine
