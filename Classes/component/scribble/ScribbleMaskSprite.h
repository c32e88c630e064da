#pragma once
// Loading the shape or pattern picture of a masked canvas.

#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class Sprite;
}
class ScribbleNode;

namespace scribble_mask {

// A centre-anchored sprite of the picture at `point`; null, with one log line naming the
// picture and what it was for, when it cannot be loaded.
engine::Sprite* load(const std::string& path, const engine::Vec2& point, const char* what);
// The canvas centre in canvas coordinates.
engine::Vec2 centreOf(const ScribbleNode* canvas);

} // namespace scribble_mask
