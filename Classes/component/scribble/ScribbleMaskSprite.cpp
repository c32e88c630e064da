/*
 * Loads a mask picture as a centre-anchored sprite and supplies the canvas centre as its default
 * position.
 */
#include "component/scribble/ScribbleMaskSprite.h"

#include "component/scribble/ScribbleNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace scribble_mask {

Sprite* load(const std::string& path, const Vec2& point, const char* what)
{
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        LOGW("Scribble", "Scribble: %s %s could not be loaded; the old one stays", what, path.c_str());
        return nullptr;
    }
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(point);
    return sprite;
}

// Half of each side in canvas units: a 200 x 100 canvas gives (100, 50).
Vec2 centreOf(const ScribbleNode* canvas)
{
    const Size& size = canvas->getCanvasSize();
    return Vec2(size.width / 2, size.height / 2);
}

} // namespace scribble_mask
