#include "engine/ui/Layout.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"

#include <algorithm>
#include <new>

namespace engine::ui {

Layout* Layout::create()
{
    auto* layout = new (std::nothrow) Layout();
    if (!layout || !layout->init()) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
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
        if (picture.width > 0.f && picture.height > 0.f && _contentSize.width > 0.f &&
            _contentSize.height > 0.f) {
            _imageRenderer->setScale(_contentSize.width / picture.width,
                                     _contentSize.height / picture.height);
        }
    }
}

void Layout::forceDoLayout()
{
    _layoutDirty = false;
    Helper::doLayout(this);
}

Rect Layout::getWorldRect(const Mat4& transform) const
{
    Vec2 corners[4] = {transform.transformPoint(Vec2(0.f, 0.f)),
                       transform.transformPoint(Vec2(_contentSize.width, 0.f)),
                       transform.transformPoint(Vec2(0.f, _contentSize.height)),
                       transform.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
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
