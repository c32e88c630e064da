#pragma once
// The axis-aligned box around a node-sized rectangle after a transform: what bounding boxes
// and clipping rectangles are measured with.

#include "engine/base/Types.h"

namespace engine {

// The box around `rect` once every corner is transformed by `transform`.
Rect transformedBounds(const Mat4& transform, const Rect& rect);
// The same for the rectangle (0, 0)-(size).
Rect transformedBounds(const Mat4& transform, const Size& size);

} // namespace engine
