/*
 * Builds an autoreleased node that calls fillDesignArea on itself once the base class has
 * initialised.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/scene/FullScreen.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    return autoreleaseOrDelete(scene, scene->init());
}

bool Scene::init()
{
    if (!Node::init()) return false;
    fillDesignArea(*this);
    return true;
}

} // namespace engine
