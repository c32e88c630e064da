#pragma once
// The widgets' one door to the engine's label: text widgets and button titles draw through
// these few calls, so they depend on nothing else of it.

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Label;
class Node;
}

namespace engine::ui::textrenderer {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

// A label of the font file (or the system font when "" or missing) at the size; may be null.
Label* create(const std::string& font, float size);
Node* asNode(Label* label);
void setText(Label* label, const std::string& text);
void setColor(Label* label, const Color3B& color);
void setAlignment(Label* label, HAlign h, VAlign v);
// The label lays its text out in a box of this size (0 x 0: as wide as the text).
void setDimensions(Label* label, const Size& size);
Size getContentSize(Label* label);

} // namespace engine::ui::textrenderer
