/*
 * Puts the target node at a stored position on update, with no movement in between.
 */
#include "engine/action/Place.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    auto* action = new Place();
    return autoreleaseOrDelete(action, action->initWithPosition(position));
}

bool Place::initWithPosition(const Vec2& position)
{
    _position = position;
    return true;
}

void Place::update(float)
{
    // The position is absolute, so the node's earlier one is neither read nor kept, and repeating
    // the action has no further effect.
    if (_target) _target->setPosition(_position);
}

Place* Place::clone() const { return Place::create(_position); }

} // namespace engine
