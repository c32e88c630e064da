/*
 * Draws a text as one textured quad. Choosing a font or changing the text, size, alignment or
 * dimensions leads to rebuild(), which rasterizes the text and refreshes the texture, the content
 * size and the quad's corners. Colour and opacity live in the vertices, so updateColor() changes
 * them without rasterizing again. An empty _fontPath means that no usable font was found, and the
 * label then has no texture and draws nothing.
 */
#include "engine/scene/Label.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The endings are compared exactly as written, so "Title.ttf" matches and "Title.Ttf" does not.
bool looksLikeFontFile(const std::string& name)
{
    auto endsWith = [&](const char* s) {
        std::string suffix(s);
        // The length is tested first, because for a name shorter than the suffix the unsigned
        // subtraction would wrap round.
        return name.size() >= suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".ttf") || endsWith(".TTF") || endsWith(".otf") || endsWith(".ttc");
}

} // namespace

Label* Label::create()
{
    Label* label = new Label();
    return autoreleaseOrDelete(label, label->init());
}

// Every setting but the font, so that choosing the font renders the text once.
Label* Label::createUnrendered(const std::string& text, float fontSize, const Size& dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    if (!label) return nullptr;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = createUnrendered(text, fontSize, dimensions, hAlignment, vAlignment);
    if (label) label->setSystemFontName(font);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment)
{
    Label* label = createUnrendered(text, fontSize, dimensions, hAlignment, vAlignment);
    if (label) label->setFontFile(fontFile); // a missing font logs; the label then draws nothing
    return label;
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Label::~Label()
{
    if (_texture) _texture->release();
}

void Label::setSystemFontName(const std::string& font)
{
    _fontName = font;
    std::string path;
    if (looksLikeFontFile(font)) path = FileUtils::getInstance()->fullPathForFilename(font);
    // Falls back to the default font when the name is no font file, is not found or cannot be
    // loaded. setFontFile() has no such fallback.
    if (path.empty() || !FontRasterizer::canLoad(path)) path = DEFAULT_FONT_PATH;
    // The default font may fail to load too; the path is then left empty.
    _fontPath = FontRasterizer::canLoad(path) ? path : std::string();
    rebuild();
}

bool Label::setFontFile(const std::string& fontFile)
{
    _fontName = fontFile;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        LOGE("render", "render: font file \"%s\" not found", fontFile.c_str());
        // Clearing the path makes rebuild() drop the old picture, so the label does not go on
        // showing the previous font.
        _fontPath.clear();
    } else {
        _fontPath = FontRasterizer::canLoad(path) ? path : std::string();
    }
    rebuild();
    return !_fontPath.empty();
}

void Label::setString(const std::string& text)
{
    setAndRebuild(_text, text);
}

void Label::setSystemFontSize(float size)
{
    setAndRebuild(_fontSize, size);
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    setAndRebuild(_hAlignment, alignment);
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    setAndRebuild(_vAlignment, alignment);
}

void Label::setDimensions(float width, float height)
{
    _dimensions = Size(width, height);
    // Renders again even when neither value has changed.
    rebuild();
}

void Label::setTextColor(const Color4B& color)
{
    _textColor = color;
    updateColor();
}

void Label::dropTexture()
{
    if (_texture) _texture->release();
    // Null is what draw() and the destructor test for, so the pointer must not outlive the
    // reference.
    _texture = nullptr;
}

void Label::rebuild()
{
    TextBitmap bitmap;
    if (_fontPath.empty() ||
        !FontRasterizer::render(_fontPath, _fontSize, _text, _dimensions, _hAlignment, _vAlignment,
                                bitmap)) {
        dropTexture();
        // With nothing rendered, the label still takes up the area asked for.
        setContentSize(_dimensions);
        return;
    }
    // Set before the checks below, so layout sees the size of the text even when no texture can be
    // made for it.
    setContentSize(Size(float(bitmap.width), float(bitmap.height)));
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        dropTexture();
        return;
    }
    const int maxSide = Texture2D::getMaxSide();
    if (bitmap.width > maxSide || bitmap.height > maxSide) {
        LOGE("render", "render: label text %dx%d is larger than a texture (%d a side)",
             bitmap.width, bitmap.height, maxSide);
        dropTexture();
        return;
    }
    // White glyphs, premultiplied: the colour comes from the vertices.
    std::vector<unsigned char> rgba(bitmap.coverage.size() * 4);
    for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
        const unsigned char a = bitmap.coverage[i];
        // A coverage of 128 becomes 128 in all four channels, which is half-transparent white with
        // its colour already multiplied by alpha.
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = a;
    }
    // A text of the same size goes into the texture the label has, when no one else holds it.
    const bool ownTexture = _texture && _texture->getReferenceCount() == 1;
    // The tests run left to right, so the pixels are written into the old texture only when it is
    // ours alone and the size matches. If that update fails, a new texture is made as well.
    if (!(ownTexture && _texture->getPixelsWide() == bitmap.width &&
          _texture->getPixelsHigh() == bitmap.height &&
          _texture->updateWithData(rgba.data(), bitmap.width, bitmap.height))) {
        dropTexture();
        _texture = Texture2D::createWithData(rgba.data(), rgba.size(), bitmap.width,
                                             bitmap.height, true);
        // This reference is given back by dropTexture() or the destructor. When creation fails the
        // pointer stays null and nothing is drawn.
        if (_texture) _texture->retain();
    }
    const float w = float(bitmap.width), h = float(bitmap.height);
    _quad.bl.vertices = Vec3(0.f, 0.f, 0.f);
    _quad.br.vertices = Vec3(w, 0.f, 0.f);
    _quad.tl.vertices = Vec3(0.f, h, 0.f);
    _quad.tr.vertices = Vec3(w, h, 0.f);
    // The bitmap's first row is the top of the text and lies at v 0, while y grows upwards, so the
    // bottom corners take v 1.
    _quad.bl.texCoords = {0.f, 1.f};
    _quad.br.texCoords = {1.f, 1.f};
    _quad.tl.texCoords = {0.f, 0.f};
    _quad.tr.texCoords = {1.f, 0.f};
    updateColor();
}

void Label::updateColor()
{
    // Text alpha and node opacity multiply, rounding down: 128 and 128 give 128 * 128 / 255 = 64.
    const unsigned a = unsigned(_textColor.a) * _displayedOpacity / 255;
    // Each channel is tinted by the node's colour and then multiplied by the alpha, to match the
    // premultiplied texture. A red of 200 under a white node with alpha 64 becomes 200 * 64 / 255
    // = 50.
    Color4B c(uint8_t(_textColor.r * _displayedColor.r / 255 * a / 255),
              uint8_t(_textColor.g * _displayedColor.g / 255 * a / 255),
              uint8_t(_textColor.b * _displayedColor.b / 255 * a / 255), uint8_t(a));
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = c;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_texture || !renderer) return;
    // The command and the quad are members passed by address, so nothing is allocated for a draw.
    _command.init(_globalZOrder, _texture, _glProgramState, _blend, &_quad, 1, transform);
    renderer->addCommand(&_command);
}

} // namespace engine
