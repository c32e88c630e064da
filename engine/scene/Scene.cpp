#include "engine/scene/Scene.h"

#include "engine/scene/FullScreen.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    if (!Node::init()) return false;
    fillDesignArea(*this);
    return true;
}

} // namespace engine
