/*
 * Gives actions their defaults: starting sets both targets, stopping clears only the current one,
 * and an action counts as done at once unless a subclass overrides isDone.
 */
#include "engine/action/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
    ++_generation;
}

void Action::stop()
{
    _target = nullptr;
    ++_generation;
}

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

Action* Action::reverse() const
{
    ENGINE_ASSERT(false, "Action: this action has no reverse");
    return nullptr;
}

} // namespace engine
