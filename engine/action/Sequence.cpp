/*
 * Plays a list of actions back to back as one interval. init lays them out on a timeline, and
 * update turns progress into seconds, finishes each action whose end has passed and advances the
 * one now running. _current and _currentStarted carry the place in the list from one update to the
 * next.
 */
#include "engine/action/Sequence.h"

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    auto* action = new Sequence();
    return autoreleaseOrDelete(action, action->init(actions));
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions)
{
    // Cleared together, because the two lists share their indices.
    _actions.clear();
    _starts.clear();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.pushBack(action);
        // Durations of 1, 0 and 2 s give starts 0, 1 and 1 and a total of 3. These are fixed here,
        // so a child's duration should not change later.
        _starts.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No child is started yet; update does that when its turn comes, so it reads the node as
    // earlier ones left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    if (_currentStarted && _current < _actions.size()) _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!_target) return;
    // A child may stop or restart this sequence. The generation is compared after such calls, and
    // on a change update leaves the new run's state alone.
    const unsigned int generation = runGeneration();
    const double time = static_cast<double>(t) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions.at(_current);
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
            if (runGeneration() != generation) return;
        }
        const double start = _starts[_current];
        const double duration = action->getDuration();
        // With those durations, t = 0.5 is 1.5 s: the first two finish here and the third gets
        // (1.5 - 1) / 2 = 0.25.
        if (time + kTimeEpsilon >= start + duration) {
            // Its end has passed: finish it and go on with the next in the same frame.
            action->update(1.f);
            if (runGeneration() != generation) return;
            action->stop();
            if (runGeneration() != generation) return;
            // Comes after the check, or a restart that had set _current to 0 would skip its first
            // action.
            ++_current;
            _currentStarted = false;
            continue;
        }
        action->update(static_cast<float>((time - start) / duration));
        return;
    }
}

Sequence* Sequence::clone() const
{
    Vector<FiniteTimeAction*> copies;
    return cloneEach(_actions, copies) ? Sequence::create(copies) : nullptr;
}

Sequence* Sequence::reverse() const
{
    Vector<FiniteTimeAction*> reversed;
    // Both the order and each action are reversed; if that fails, the result is null.
    return reverseEach(_actions, /*backward=*/true, reversed) ? Sequence::create(reversed) : nullptr;
}

} // namespace engine
