#pragma once
// A text widget: a string in a font at a size and colour, aligned inside its area. It draws
// through the engine's label; its size follows the text unless an area size is set.

#include "engine/ui/TextRenderer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class Text : public Widget {
public:
    using HAlignment = textrenderer::HAlign;
    using VAlignment = textrenderer::VAlign;

    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // A font file; "" or a missing file uses the system font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _font; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setTextHorizontalAlignment(HAlignment alignment);
    HAlignment getTextHorizontalAlignment() const { return _hAlign; }
    void setTextVerticalAlignment(VAlignment alignment);
    VAlignment getTextVerticalAlignment() const { return _vAlign; }
    // The box the text is laid out in; Size::ZERO lets the size follow the text.
    void setTextAreaSize(const Size& size);

    void setContentSize(const Size& size) override;
    Label* getVirtualRenderer() const { return _label; }

protected:
    Text() = default;
    void onSizeChanged() override;
    void rebuildLabel();
    void updateLabel();

    Label* _label = nullptr;
    std::string _text;
    std::string _font;
    float _fontSize = 20.f;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    HAlignment _hAlign = HAlignment::LEFT;
    VAlignment _vAlign = VAlignment::TOP;
    Size _areaSize;
    bool _updating = false;
};

} // namespace engine::ui
