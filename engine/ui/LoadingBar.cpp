/*
 * Shows part of a picture in proportion to a percent by cropping the sprite's texture rectangle.
 * The setters and size changes store their value and call updateBar(), which works out crop, scale
 * and placement afresh from the stored full rectangle, so they may come in any order. Until a
 * picture is loaded, updateBar() does nothing.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WidgetRenderers.h"

#include <algorithm>
#include <new>

namespace engine::ui {

LoadingBar* LoadingBar::create()
{
    auto* bar = new (std::nothrow) LoadingBar();
    return autoreleaseOrDelete(bar, bar && bar->init());
}

LoadingBar* LoadingBar::create(const std::string& file, float percent)
{
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(file);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init()
{
    if (!Widget::init()) return false;
    _renderer = Sprite::create();
    if (!_renderer) return false;
    addProtectedChild(_renderer, -1);
    return true;
}

bool LoadingBar::loadTexture(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_renderer, file, "loading bar", _name)) return false;
    // Kept because updateBar() crops the sprite's own rectangle, which then no longer tells the
    // picture's full size.
    _fullRect = _renderer->getTextureRect();
    // Calls Node's version because this class's setContentSize() would clear _ignoreSize, and
    // later pictures would no longer set the size.
    if (_ignoreSize) Node::setContentSize(_fullRect.size);
    updateBar();
    return true;
}

void LoadingBar::setPercent(float percent)
{
    _percent = std::clamp(percent, 0.f, 100.f);
    updateBar();
}

void LoadingBar::setDirection(Direction direction)
{
    _direction = direction;
    updateBar();
}

void LoadingBar::setContentSize(const Size& size)
{
    _ignoreSize = false;
    Widget::setContentSize(size);
}

void LoadingBar::onSizeChanged()
{
    updateBar();
}

void LoadingBar::updateBar()
{
    if (!_renderer || _fullRect.size.width <= 0.f || _fullRect.size.height <= 0.f) return;
    const float part = _percent / 100.f;
    Rect rect = _fullRect;
    // For a picture 200 wide at 25 percent the crop is 50 wide; growing from the right, it starts
    // 150 further along.
    rect.size.width = _fullRect.size.width * part;
    if (_direction == Direction::RIGHT) rect.origin.x += _fullRect.size.width - rect.size.width;
    _renderer->setTextureRect(rect);
    // The scale comes from the full width, not the crop: on a bar 400 wide it is 2, so the 50 wide
    // crop covers 100, a quarter of the bar.
    const float sx = _contentSize.width / _fullRect.size.width;
    const float sy = _contentSize.height / _fullRect.size.height;
    _renderer->setScale(sx, sy);
    _renderer->setVisible(rect.size.width > 0.f);
    if (_direction == Direction::LEFT) {
        _renderer->setAnchorPoint(Vec2(0.f, 0.5f));
        _renderer->setPosition(Vec2(0.f, _contentSize.height * 0.5f));
    } else {
        _renderer->setAnchorPoint(Vec2(1.f, 0.5f));
        _renderer->setPosition(Vec2(_contentSize.width, _contentSize.height * 0.5f));
    }
}

} // namespace engine::ui
