#include "engine/action/RemoveSelf.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf();
    return autoreleaseOrDelete(action, action->init(cleanup));
}

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float)
{
    // The action manager holds the node until this update is over, so it survives the call.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }

} // namespace engine
