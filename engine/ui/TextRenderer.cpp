/*
 * Wraps the engine's label in a few free functions that accept a null label, so callers can go on
 * without one when creation fails. The alignment enums are mapped here to the label's own, which
 * keeps its header out of the callers.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"

namespace engine::ui::textrenderer {

namespace {
bool isFontFile(const std::string& font)
{
    // Goes by the text from the last dot, case included: "a.b.ttf" gives ".ttf", while a name
    // without a dot counts as a system font.
    const size_t dot = font.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = font.substr(dot);
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF";
}
} // namespace

Label* create(const std::string& font, float size)
{
    // A font file that is not there falls back to the system font rather than no text.
    if (isFontFile(font) && FileUtils::getInstance()->isFileExist(font)) {
        if (Label* label = Label::createWithTTF("", font, size)) return label;
    }
    // A font file's path is no system font name, so it is dropped here.
    return Label::createWithSystemFont("", isFontFile(font) ? "" : font, size);
}

Node* asNode(Label* label) { return label; }

void setText(Label* label, const std::string& text)
{
    if (label && label->getString() != text) label->setString(text);
}

void setColor(Label* label, const Color3B& color)
{
    // Alpha stays 255; Text sets its own through the node's opacity.
    if (label) label->setTextColor(Color4B(color, 255));
}

void setAlignment(Label* label, HAlign h, VAlign v)
{
    if (!label) return;
    label->setHorizontalAlignment(h == HAlign::RIGHT    ? TextHAlignment::RIGHT
                                  : h == HAlign::CENTER ? TextHAlignment::CENTER
                                                        : TextHAlignment::LEFT);
    label->setVerticalAlignment(v == VAlign::BOTTOM   ? TextVAlignment::BOTTOM
                                : v == VAlign::CENTER ? TextVAlignment::CENTER
                                                      : TextVAlignment::TOP);
}

void setDimensions(Label* label, const Size& size)
{
    // Unchanged dimensions are not sent to the label again.
    if (label && label->getDimensions() != size) label->setDimensions(size.width, size.height);
}

Size getContentSize(Label* label)
{
    return label ? label->getContentSize() : Size::ZERO;
}

} // namespace engine::ui::textrenderer
