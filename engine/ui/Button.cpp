/*
 * Shows one of three protected sprites, stacked in the same place, according to the press state,
 * with a title label in front of them. Loading a picture, changing the size and changing the press
 * state end in onSizeChanged, which fits the sprites to the content size and centres the title.
 * Until a size is set by hand, the button takes the size of its normal picture.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/WidgetRenderers.h"

#include <new>

namespace engine::ui {

Button* Button::create()
{
    auto* button = new (std::nothrow) Button();
    return autoreleaseOrDelete(button, button && button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled)
{
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init()
{
    if (!Widget::init()) return false;
    // The sprites exist even when no picture is ever loaded, because the press handlers use all
    // three without a null check.
    _normal = Sprite::create();
    _pressed = Sprite::create();
    _disabled = Sprite::create();
    if (!_normal || !_pressed || !_disabled) return false;
    addProtectedChild(_normal, -2);
    addProtectedChild(_pressed, -2);
    addProtectedChild(_disabled, -2);
    setTouchEnabled(true);
    refreshPressState();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

bool Button::loadTextureNormal(const std::string& file)
{
    // An empty name or a failed load leaves _normalFile and the button's size as they were.
    if (file.empty() || !renderers::loadPicture(_normal, file, "button", _name)) return false;
    _normalFile = file;
    // Node's version is called on purpose: Button::setContentSize would clear _ignoreSize and end
    // the following of the picture.
    if (_ignoreSize) Node::setContentSize(_normal->getContentSize());
    onSizeChanged();
    return true;
}

bool Button::loadTexturePressed(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_pressed, file, "button", _name)) return false;
    _pressedFile = file;
    _hasPressed = true;
    onSizeChanged();
    return true;
}

bool Button::loadTextureDisabled(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_disabled, file, "button", _name)) return false;
    _disabledFile = file;
    _hasDisabled = true;
    onSizeChanged();
    return true;
}

void Button::setContentSize(const Size& size)
{
    // A size given by hand wins over the picture from here on, so a normal picture loaded later is
    // fitted to it.
    _ignoreSize = false;
    Widget::setContentSize(size);
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    if (ignore) Node::setContentSize(_normal->getContentSize());
    onSizeChanged();
}

void Button::onSizeChanged()
{
    // A pressed button without a pressed picture gets the factor 1 + 0.1 = 1.1 by default. Only
    // the picture is enlarged; _contentSize stays, so the title and the layout do not move.
    const bool zoomed = _highlighted && !_hasPressed && _pressedActionEnabled && _bright && _enabled;
    renderers::fit(_normal, _contentSize, zoomed ? 1.f + _zoomScale : 1.f);
    renderers::fit(_pressed, _contentSize);
    renderers::fit(_disabled, _contentSize);
    updateTitle();
}

void Button::onPressStateChangedToNormal()
{
    _normal->setVisible(true);
    _pressed->setVisible(false);
    _disabled->setVisible(false);
    // Fitting again is needed because the zoom factor has to follow the press state.
    onSizeChanged();
}

void Button::onPressStateChangedToPressed()
{
    _normal->setVisible(!_hasPressed);
    _pressed->setVisible(_hasPressed);
    _disabled->setVisible(false);
    onSizeChanged();
}

void Button::onPressStateChangedToDisabled()
{
    // Without a disabled picture the normal one stands in, greyed.
    _normal->setVisible(!_hasDisabled);
    _normal->setColor(_hasDisabled ? Color3B::WHITE : Color3B::GRAY);
    _pressed->setVisible(false);
    _disabled->setVisible(_hasDisabled);
    onSizeChanged();
}

void Button::setTitleText(const std::string& text)
{
    _titleText = text;
    updateTitle();
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    // The size is given to the label only when it is created, so the old label is dropped and
    // updateTitle builds another with the stored text and colour.
    if (_title) {
        removeProtectedChild(textrenderer::asNode(_title));
        _title = nullptr;
    }
    updateTitle();
}

void Button::setTitleFontName(const std::string& font)
{
    _titleFont = font;
    if (_title) {
        removeProtectedChild(textrenderer::asNode(_title));
        _title = nullptr;
    }
    updateTitle();
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    updateTitle();
}

void Button::updateTitle()
{
    // An existing label is still updated when the text is empty, otherwise the old title would
    // stay on screen.
    if (_titleText.empty() && !_title) return;
    if (!_title) {
        _title = textrenderer::create(_titleFont, _titleFontSize);
        if (!_title) return;
        addProtectedChild(textrenderer::asNode(_title), 1);
    }
    textrenderer::setText(_title, _titleText);
    textrenderer::setColor(_title, _titleColor);
    Node* node = textrenderer::asNode(_title);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // For a button of 200 x 80 the title's centre lands at (100, 40).
    node->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
}

} // namespace engine::ui
