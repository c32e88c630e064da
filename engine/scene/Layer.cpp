/*
 * Builds a container node whose init() runs the base set-up first, then fits it to the design
 * area.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/scene/FullScreen.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    return autoreleaseOrDelete(layer, layer->init());
}

bool Layer::init()
{
    if (!Node::init()) return false;
    fillDesignArea(*this);
    return true;
}

} // namespace engine
