/*
 * Supplies the fallback reverse() for actions that don't override it: it asserts, and returns null
 * if execution goes on.
 */
#include "engine/action/FiniteTimeAction.h"

#include "engine/base/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    ENGINE_ASSERT(false, "Action: this action has no reverse");
    return nullptr;
}

} // namespace engine
