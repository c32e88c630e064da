/*
 * Draws a box from two backgrounds and a cross, whose visibility follows _selected and the press
 * state. A tap arrives at releaseUpEvent, which flips the state through setSelected and then
 * informs the listeners. Loaded pictures are fitted to the content size, which is the plain
 * background's size until one is set by hand.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WidgetRenderers.h"

#include <new>

namespace engine::ui {

CheckBox* CheckBox::create()
{
    auto* box = new (std::nothrow) CheckBox();
    return autoreleaseOrDelete(box, box && box->init());
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross)
{
    CheckBox* box = create();
    if (box) box->loadTextures(background, backgroundSelected, cross);
    return box;
}

bool CheckBox::init()
{
    if (!Widget::init()) return false;
    // All three sprites are made up front, since setSelected and the press handlers use them
    // unchecked. The cross gets the higher order, -1 against -2, to lie in front of both
    // backgrounds.
    _background = Sprite::create();
    _backgroundSelected = Sprite::create();
    _cross = Sprite::create();
    if (!_background || !_backgroundSelected || !_cross) return false;
    addProtectedChild(_background, -2);
    addProtectedChild(_backgroundSelected, -2);
    addProtectedChild(_cross, -1);
    setTouchEnabled(true);
    setSelected(false);
    refreshPressState();
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross)
{
    loadTextureBackGround(background);
    loadTextureBackGroundSelected(backgroundSelected);
    loadTextureFrontCross(cross);
}

bool CheckBox::loadTextureBackGround(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_background, file, "check box", _name)) return false;
    // Calling Node's version keeps _ignoreSize true; the override below would clear it.
    if (_ignoreSize) Node::setContentSize(_background->getContentSize());
    onSizeChanged();
    return true;
}

bool CheckBox::loadTextureBackGroundSelected(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_backgroundSelected, file, "check box", _name)) {
        return false;
    }
    _hasBackgroundSelected = true;
    onSizeChanged();
    // The new flag can change which background should be visible, so the press look is worked out
    // again.
    refreshPressState();
    return true;
}

bool CheckBox::loadTextureFrontCross(const std::string& file)
{
    if (file.empty() || !renderers::loadPicture(_cross, file, "check box", _name)) return false;
    onSizeChanged();
    return true;
}

void CheckBox::setSelected(bool selected)
{
    _selected = selected;
    _cross->setVisible(selected);
    // The choice of background depends on _selected too, not only the cross.
    refreshPressState();
}

void CheckBox::releaseUpEvent()
{
    // A handler may remove the box from its parent; this reference keeps it alive until the last
    // callback returns.
    RefPtr<CheckBox> keep(this);
    // Flipped before any handler runs, so a handler that calls isSelected sees the new state.
    setSelected(!_selected);
    Widget::releaseUpEvent();
    if (_eventCallback) {
        // Calling a copy lets the listener replace or clear _eventCallback without destroying the
        // function that is running.
        ccCheckBoxCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::setContentSize(const Size& size)
{
    _ignoreSize = false;
    Widget::setContentSize(size);
}

void CheckBox::onSizeChanged()
{
    renderers::fit(_background, _contentSize);
    renderers::fit(_backgroundSelected, _contentSize);
    renderers::fit(_cross, _contentSize);
}

void CheckBox::onPressStateChangedToNormal()
{
    // The selected background stands in for the plain one while selected.
    _backgroundSelected->setVisible(_hasBackgroundSelected && _selected);
    // Exactly one background is visible: the selected one needs both a loaded picture and a
    // selected box, and in the other cases the plain one shows.
    _background->setVisible(!(_hasBackgroundSelected && _selected));
    _background->setColor(Color3B::WHITE);
}

void CheckBox::onPressStateChangedToPressed()
{
    onPressStateChangedToNormal();
}

void CheckBox::onPressStateChangedToDisabled()
{
    onPressStateChangedToNormal();
    // The grey must come after the call above, which sets the colour back to white.
    _background->setColor(Color3B::GRAY);
}

} // namespace engine::ui
