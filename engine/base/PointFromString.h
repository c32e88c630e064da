#pragma once
// A point written as "{x,y}" (the form property lists and tool tables use), spaces allowed
// around the numbers. Anything else (missing braces, one or three numbers, text, a number that
// is not finite, characters after the closing brace) gives (0, 0).

#include "engine/base/Vec2.h"

#include <string>

namespace engine {

Vec2 PointFromString(const std::string& text);

} // namespace engine
