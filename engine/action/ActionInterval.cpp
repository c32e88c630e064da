/*
 * Turns frame times into progress: step() sums dt in a double and hands update() the fraction,
 * which is exactly 1 on the last step.
 */
#include "engine/action/ActionInterval.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    _elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    float t = 1.f;
    // With a duration of 1, an elapsed 0.999995 already gives t = 1; a zero duration skips the
    // division.
    if (_duration > 0.f && _elapsed + kTimeEpsilon < _duration) {
        t = static_cast<float>(std::max(0.0, _elapsed / _duration));
    }
    update(t);
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

ActionInterval* ActionInterval::reverse() const
{
    ENGINE_ASSERT(false, "Action: this action has no reverse");
    return nullptr;
}

} // namespace engine
