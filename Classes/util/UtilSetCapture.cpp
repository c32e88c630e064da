// UtilSet: nodes rendered into a picture.
#include "util/UtilSet.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* kTag = "UtilSet";

// What place overwrites on a node, kept so that restore can put it back. Both scales are stored
// because place sets one uniform scale. The node is not retained.
struct SavedPlacement {
    Node* node;
    float scaleX, scaleY;
    bool ignoreAnchor;
    Vec2 position;
    Vec2 anchor;
};

SavedPlacement place(Node* node, float scale, const Vec2& position)
{
    SavedPlacement saved{node, node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                         node->getPosition(), node->getAnchorPoint()};
    node->setIgnoreAnchorPointForPosition(false);
    node->setScale(scale);
    // With the anchor in the middle, position means the node's centre, which is how the captures
    // below pass it.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(position);
    return saved;
}

void restore(const SavedPlacement& s)
{
    s.node->setScale(s.scaleX, s.scaleY);
    s.node->setIgnoreAnchorPointForPosition(s.ignoreAnchor);
    s.node->setPosition(s.position);
    s.node->setAnchorPoint(s.anchor);
}

// Every capture starts from a transparent picture: a fresh texture's pixels are undefined.
RenderTexture* drawInto(const std::vector<Node*>& nodes, const Size& size, float scale, const Vec2& position,
                        GLuint depthStencil)
{
    // The casts drop fractions of the size. A depthStencil of 0 asks for no depth or stencil
    // buffer.
    RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                              Texture2D::PixelFormat::RGBA8888, depthStencil);
    if (!rt) {
        LOGE(kTag, "UtilSet: capture of %.0fx%.0f could not get a render texture", size.width, size.height);
        return nullptr;
    }
    std::vector<SavedPlacement> saved;
    for (Node* node : nodes) {
        // Null entries are skipped here and in the drawing loop. All nodes get the same scale and
        // centre, so they lie on top of each other in list order.
        if (node) saved.push_back(place(node, scale, position));
    }
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    for (Node* node : nodes) {
        if (node) node->visit();
    }
    rt->end();
    // Visiting only queues draw commands. They are carried out here, so the picture is finished
    // before the nodes go back to their places and the caller gets the texture.
    Director::getInstance()->getRenderer()->render();
    for (const auto& s : saved) restore(s);
    return rt;
}
} // namespace

RenderTexture* UtilSet::captureScreen(std::vector<Node*> nodes, Size size)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The larger ratio makes a screen-sized node cover the picture, cropping what sticks out. A
    // 960 x 640 screen into 480 x 480 gives 0.5 and 0.75; at 0.75 it is 720 x 480, losing 120 on
    // the left and right.
    const float scale = std::max(size.width / visible.width, size.height / visible.height);
    return drawInto(nodes, size, scale, Vec2(size.width / 2.f, size.height / 2.f), 0);
}

RenderTexture* UtilSet::captureScreenHZ(std::vector<Node*> nodes, Size size, const Vec2& offset)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The extra 0.2 enlarges beyond plain covering, 0.75 becoming 0.95, which leaves some margin
    // for the offset. The stencil buffer serves nodes that clip through it.
    const float scale = std::max(size.width / visible.width, size.height / visible.height) + 0.2f;
    return drawInto(nodes, size, scale, Vec2(size.width / 2.f, size.height / 2.f) + offset,
                    RenderTexture::DEPTH24_STENCIL8);
}

RenderTexture* UtilSet::captureNode(Node* node, Size size, const Vec2& offset)
{
    if (!node) return nullptr;
    const Size content = node->getContentSize();
    // Both sides are divisors below, so an empty node is refused.
    if (content.width <= 0.f || content.height <= 0.f) {
        LOGE(kTag, "UtilSet: captureNode of %s with an empty content size", node->getName().c_str());
        return nullptr;
    }
    // Covers by the node's own size, not the screen's: 100 x 50 into 200 x 200 gives 2 and 4, so 4
    // is used.
    const float scale = std::max(size.width / content.width, size.height / content.height);
    return drawInto({node}, size, scale, Vec2(size.width / 2.f, size.height / 2.f) + offset,
                    RenderTexture::DEPTH24_STENCIL8);
}
