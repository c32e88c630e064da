#pragma once
// Text drawn from a TrueType font through FreeType: system font names fall back to DejaVu Sans,
// a .ttf path uses that file. Size in pixels, horizontal and vertical alignment, text colour,
// node colour and opacity; the content size follows the text (or the set dimensions). A font
// that cannot be loaded logs once and draws nothing.

#include "engine/base/Types.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/VertexTypes.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

class Label : public Node {
public:
    static constexpr const char* DEFAULT_FONT_PATH =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A font file that cannot be loaded logs one line; the label then draws nothing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;

    void setString(const std::string& text);
    void appendString(const std::string& text) { setString(_text + text); }
    const std::string& getString() const { return _text; }

    // A system font name (any name without a font file behind it means DejaVu Sans).
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _fontName; }
    // A .ttf file (resolved through the file search paths); false and a log line if unloadable.
    bool setFontFile(const std::string& fontFile);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    bool hasFont() const { return !_fontPath.empty(); }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Zero keeps the size of the text; a width or height set boxes the text and aligns in it.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;
    ~Label() override;
    void updateColor() override;

private:
    static Label* createUnrendered(const std::string& text, float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment);
    void rebuild();
    void dropTexture();
    // Text settings change the bitmap; setting one to its current value costs nothing.
    template <typename T>
    void setAndRebuild(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        rebuild();
    }

    std::string _text;
    std::string _fontName;
    std::string _fontPath;
    float _fontSize = 12.f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* _texture = nullptr;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _command;
};

} // namespace engine
