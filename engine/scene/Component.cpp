/*
 * Makes a plain component, whose hooks do nothing unless a subclass overrides them.
 */
#include "engine/scene/Component.h"

#include "engine/base/Create.h"

namespace engine {

Component* Component::create()
{
    auto* component = new Component();
    return autoreleaseOrDelete(component, component->init());
}

} // namespace engine
