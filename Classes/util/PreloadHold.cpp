/*
 * Ties the lifetime of a set of textures to a scene by storing them in its user object. attach
 * builds the hold and hangs it on the scene; letGo finds it again through the scene of any node
 * and drops a single texture.
 */
#include "util/PreloadHold.h"

#include "engine/base/Create.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

using namespace engine;

void PreloadHold::attach(Scene* screen, const Vector<Texture2D*>& pictures)
{
    if (auto* transition = dynamic_cast<TransitionScene*>(screen)) {
        // The hold must sit on the incoming scene, because the transition is gone once the change
        // is done.
        screen = transition->getInScene();
    }
    if (!screen || pictures.empty()) {
        return;
    }
    screen->setUserObject(create(pictures));
}

void PreloadHold::letGo(const Node* node, const std::string& path)
{
    Scene* screen = node ? node->getScene() : nullptr;
    auto* hold = screen ? dynamic_cast<PreloadHold*>(screen->getUserObject()) : nullptr;
    if (!hold) {
        return;
    }
    for (Texture2D* picture : hold->_pictures) {
        if (picture->getPath() == path) {
            hold->_pictures.eraseObject(picture);
            // Leaves at once, as erasing invalidates the loop's iterator.
            return;
        }
    }
}

PreloadHold* PreloadHold::create(const Vector<Texture2D*>& pictures)
{
    auto* hold = new PreloadHold();
    return autoreleaseOrDelete(hold, hold->init(pictures));
}

bool PreloadHold::init(const Vector<Texture2D*>& pictures)
{
    _pictures = pictures;
    return true;
}
