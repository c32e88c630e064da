/*
 * Draws a panel's background with up to two protected children, a colour layer at order -2 and a
 * picture sprite at -1, which updateBackground brings in line with the stored settings. A size
 * change refits them at once but only marks the layout dirty; the next visible visit lays out the
 * children before drawing, so several changes cost one pass. With clipping on, that visit runs
 * between a scissor push and pop.
 */
#include "engine/ui/Layout.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransformedBounds.h"
#include "engine/ui/Helper.h"

#include <algorithm>
#include <new>

namespace engine::ui {

Layout* Layout::create()
{
    auto* layout = new (std::nothrow) Layout();
    return autoreleaseOrDelete(layout, layout && layout->init());
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    // Panels are laid out from their corner, as the layout files place them.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    _colorType = type;
    updateBackground();
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _backgroundColor = color;
    updateBackground();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    _backgroundOpacity = opacity;
    updateBackground();
}

bool Layout::setBackGroundImage(const std::string& file)
{
    if (file.empty()) {
        removeBackGroundImage();
        return true;
    }
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        LOGW("ui", "ui: panel '%s': background picture '%s' not found", _name.c_str(), file.c_str());
        return false;
    }
    // The old picture goes only once the new sprite exists, so a failed load leaves it in place.
    // Removal also clears _backgroundFile, so the new name is stored after it.
    removeBackGroundImage();
    _backgroundFile = file;
    _imageRenderer = sprite;
    _imageRenderer->setAnchorPoint(Vec2::ZERO);
    addProtectedChild(_imageRenderer, -1);
    updateBackground();
    return true;
}

void Layout::removeBackGroundImage()
{
    if (!_imageRenderer) return;
    removeProtectedChild(_imageRenderer);
    _imageRenderer = nullptr;
    _backgroundFile.clear();
}

void Layout::onSizeChanged()
{
    _layoutDirty = true;
    updateBackground();
}

void Layout::updateBackground()
{
    if (_colorType == BackGroundColorType::SOLID) {
        if (!_colorRenderer) {
            _colorRenderer = LayerColor::create(Color4B(255, 255, 255, 255));
            if (!_colorRenderer) return;
            addProtectedChild(_colorRenderer, -2);
        }
        _colorRenderer->setContentSize(_contentSize);
        _colorRenderer->setColor(_backgroundColor);
        _colorRenderer->setOpacity(_backgroundOpacity);
        _colorRenderer->updateDisplayedOpacity(_displayedOpacity);
    } else if (_colorRenderer) {
        removeProtectedChild(_colorRenderer);
        _colorRenderer = nullptr;
    }
    if (_imageRenderer) {
        const Size picture = _imageRenderer->getContentSize();
        // Guards the division and keeps the old scale while either size is empty. Each axis scales
        // on its own: a 50x20 picture on a 200x100 panel gets 4 and 5.
        if (picture.width > 0.f && picture.height > 0.f && _contentSize.width > 0.f &&
            _contentSize.height > 0.f) {
            _imageRenderer->setScale(_contentSize.width / picture.width,
                                     _contentSize.height / picture.height);
        }
    }
}

void Layout::forceDoLayout()
{
    // Cleared before the walk, so a request made during it survives and brings another pass at the
    // next visit.
    _layoutDirty = false;
    Helper::doLayout(this);
}

Rect Layout::getWorldRect(const Mat4& transform) const
{
    return transformedBounds(transform, _contentSize);
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // Tested after visibility, so a hidden panel stays dirty until it is shown.
    if (_layoutDirty) forceDoLayout();
    if (!_clippingEnabled || !renderer) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    renderer->pushScissor(_globalZOrder, getWorldRect(transform));
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor(_globalZOrder);
}

} // namespace engine::ui
