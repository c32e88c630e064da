/*
 * Puts a picture file into an existing sprite and stretches a sprite over a given area.
 */
#include "engine/ui/WidgetRenderers.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine::ui::renderers {

bool loadPicture(Sprite* sprite, const std::string& file, const char* role, const std::string& widget)
{
    if (!sprite || file.empty()) return false;
    // Loaded into a separate sprite first, so a failed load leaves the current picture in place.
    Sprite* probe = Sprite::create(file);
    if (!probe || !probe->getTexture()) {
        LOGW("ui", "ui: %s '%s': picture '%s' not found or unreadable", role, widget.c_str(),
             file.c_str());
        return false;
    }
    sprite->setTexture(probe->getTexture());
    sprite->setTextureRect(probe->getTextureRect());
    return true;
}

void fit(Sprite* sprite, const Size& size, float zoom)
{
    if (!sprite) return;
    const Size picture = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    if (picture.width <= 0.f || picture.height <= 0.f) return;
    // Each axis scales on its own: a 50 x 20 picture in 100 x 60 at zoom 1 gets 2 and 3.
    sprite->setScale(size.width / picture.width * zoom, size.height / picture.height * zoom);
}

} // namespace engine::ui::renderers
