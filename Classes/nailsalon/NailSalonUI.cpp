/*
 * Builds one named button from a picture, places it, wires its touch handler and adds it to the
 * screen's UI layer.
 */
#include "nailsalon/NailSalonUI.h"

#include "util/QKVisibleRect.h"
#include "util/WBLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace nailui {

ui::Button* addCornerButton(WBLayer* screen, const char* picture, const char* name, float fromTop,
                            std::function<void(Ref*, TouchEventType)> onTouch)
{
    ui::Button* button = ui::Button::create(picture);
    if (!button) {
        LOGE("NailSalon", "NailSalon: button picture \"%s\" could not be loaded; no %s", picture, name);
        return nullptr;
    }
    button->setName(name);
    // The offset counts the button's own height: 90 high with fromTop 20 gives 110.
    QKVisibleRect::setPosition(button, 10.f, button->getContentSize().height + fromTop, kBorderRight, kBorderTop);
    button->addTouchEventListener(std::move(onTouch));
    screen->addToUILayer(button, 0);
    return button;
}

} // namespace nailui
