#include "engine/action/ActionInstant.h"

#include "engine/base/Log.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    // Done before acting: the action may remove itself (or its node) while it acts.
    _done = true;
    update(1.f);
}

ActionInstant* ActionInstant::reverse() const
{
    ENGINE_ASSERT(false, "Action: this action has no reverse");
    return nullptr;
}

} // namespace engine
