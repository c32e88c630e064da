#pragma once
// Scissor clipping for a node's own `visit` code (scroll views, grids): the rectangle is taken
// in the node's space and carried through the transform the visit was handed, so it lands
// right on screen and inside render-texture captures alike (where the node is drawn under the
// texture's projection, not where it sits in the world). Queued like any command: push before
// the children are visited, pop after.

#include "engine/base/Types.h"

namespace engine {

class Node;
class Renderer;

// `nodeRect` (node space) in the current target's units for a node whose own model-view is
// `nodeTransform` (parent transform x node-to-parent); axis-aligned around a rotation.
Rect scissorRectInTarget(const Mat4& nodeTransform, const Rect& nodeRect);

// Queues a scissor push at the node's global z for `nodeRect`, given the parent transform the
// node's visit received. Pair it with popNodeScissor after the children.
void pushNodeScissor(Renderer* renderer, const Node* node, const Mat4& parentTransform,
                     const Rect& nodeRect);
void popNodeScissor(Renderer* renderer, const Node* node);

} // namespace engine
