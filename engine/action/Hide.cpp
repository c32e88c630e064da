/*
 * Hides the target node on update and offers Show as the reverse.
 */
#include "engine/action/Hide.h"

#include "engine/action/Show.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create()
{
    auto* action = new Hide();
    // There is nothing to initialise, so success is passed directly.
    return autoreleaseOrDelete(action, true);
}

void Hide::update(float)
{
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const { return Hide::create(); }

// The node's earlier visibility is not stored, so it plays no part here.
ActionInstant* Hide::reverse() const { return Show::create(); }

} // namespace engine
