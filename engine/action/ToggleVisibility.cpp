/*
 * Flips the target's visibility on update, so a second update undoes the first.
 */
#include "engine/action/ToggleVisibility.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create()
{
    auto* action = new ToggleVisibility();
    return autoreleaseOrDelete(action, true);
}

void ToggleVisibility::update(float)
{
    if (_target) _target->setVisible(!_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

// Flipping once more restores the former state, so the reverse is the same kind of action.
ActionInstant* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

} // namespace engine
