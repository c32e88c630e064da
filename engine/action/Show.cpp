/*
 * Sets the target node visible on update, whatever the progress value, and uses Hide as its
 * reverse; without a target nothing happens.
 */
#include "engine/action/Show.h"

#include "engine/action/Hide.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    auto* action = new Show();
    return autoreleaseOrDelete(action, true);
}

void Show::update(float)
{
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const { return Show::create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

} // namespace engine
