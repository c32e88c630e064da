/*
 * Clips a node's drawing by queuing a scissor push and a matching pop at the node's global z, with
 * the rectangle first carried into the render target's space.
 */
#include "engine/scene/NodeScissor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransformedBounds.h"

namespace engine {

Rect scissorRectInTarget(const Mat4& nodeTransform, const Rect& nodeRect)
{
    return transformedBounds(nodeTransform, nodeRect);
}

void pushNodeScissor(Renderer* renderer, const Node* node, const Mat4& parentTransform,
                     const Rect& nodeRect)
{
    if (!renderer || !node) return;
    const Mat4 transform = parentTransform * node->getNodeToParentTransform();
    renderer->pushScissor(node->getGlobalZOrder(), scissorRectInTarget(transform, nodeRect));
}

// The global z must be unchanged since the push, or the pop is queued at a different depth.
void popNodeScissor(Renderer* renderer, const Node* node)
{
    if (!renderer || !node) return;
    renderer->popScissor(node->getGlobalZOrder());
}

} // namespace engine
