/*
 * Keeps a widget's string, font, colour, alignment and area, and draws them through an engine
 * label held as a protected child. A new font or font size replaces the label in rebuildLabel;
 * setters such as setString store their value and run updateLabel, which pushes the whole state
 * again and then sizes the widget. That sizing comes back in through onSizeChanged, so _updating
 * stops the two from calling each other without end.
 */
#include "engine/ui/Text.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <new>

namespace engine::ui {

Text* Text::create()
{
    auto* text = new (std::nothrow) Text();
    return autoreleaseOrDelete(text, text && text->init());
}

Text* Text::create(const std::string& string, const std::string& font, float fontSize)
{
    Text* text = create();
    if (!text) return nullptr;
    text->_font = font;
    text->_fontSize = fontSize;
    text->rebuildLabel();
    text->setString(string);
    return text;
}

bool Text::init()
{
    if (!Widget::init()) return false;
    rebuildLabel();
    return true;
}

void Text::setString(const std::string& text)
{
    _text = text;
    updateLabel();
}

void Text::setFontSize(float size)
{
    _fontSize = size;
    rebuildLabel();
}

void Text::setFontName(const std::string& font)
{
    _font = font;
    rebuildLabel();
}

void Text::setTextColor(const Color4B& color)
{
    _textColor = color;
    updateLabel();
}

void Text::setTextHorizontalAlignment(HAlignment alignment)
{
    _hAlign = alignment;
    updateLabel();
}

void Text::setTextVerticalAlignment(VAlignment alignment)
{
    _vAlign = alignment;
    updateLabel();
}

void Text::setTextAreaSize(const Size& size)
{
    _areaSize = size;
    updateLabel();
}

void Text::setContentSize(const Size& size)
{
    if (_updating) {
        Widget::setContentSize(size);
        return;
    }
    // A size set from outside becomes the text area too, or the next updateLabel would shrink the
    // widget back to its label.
    _areaSize = size;
    Widget::setContentSize(size);
}

void Text::onSizeChanged()
{
    updateLabel();
}

void Text::rebuildLabel()
{
    if (_label) {
        removeProtectedChild(textrenderer::asNode(_label));
        _label = nullptr;
    }
    _label = textrenderer::create(_font, _fontSize);
    if (_label) addProtectedChild(textrenderer::asNode(_label), 0);
    updateLabel();
}

void Text::updateLabel()
{
    if (_updating) return;
    _updating = true;
    if (_label) {
        textrenderer::setText(_label, _text);
        // Only the colour channels go here; alpha is applied as the node's opacity below.
        textrenderer::setColor(_label, Color3B(_textColor.r, _textColor.g, _textColor.b));
        textrenderer::setAlignment(_label, _hAlign, _vAlign);
        textrenderer::setDimensions(_label, _areaSize);
        Node* node = textrenderer::asNode(_label);
        node->setOpacity(_textColor.a);
        const Size labelSize = textrenderer::getContentSize(_label);
        // Both sides must be positive for the area to win: 200 x 0 still reaches the label as its
        // dimensions, but the widget takes the label's measured size.
        const Size size = (_areaSize.width > 0.f && _areaSize.height > 0.f) ? _areaSize : labelSize;
        if (size != _contentSize) Widget::setContentSize(size);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    }
    _updating = false;
}

} // namespace engine::ui
