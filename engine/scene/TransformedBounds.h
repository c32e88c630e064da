#pragma once
// The axis-aligned box around a node-sized rectangle after a transform: what bounding boxes
// and clipping rectangles are measured with.

#include "engine/base/Types.h"

namespace engine {

// The box around (0, 0)-(size) once every corner is transformed by `transform`.
Rect transformedBounds(const Mat4& transform, const Size& size);

} // namespace engine
