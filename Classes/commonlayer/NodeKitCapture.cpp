// NodeKit: nodes rendered into a picture.
#include "commonlayer/NodeKit.h"

#include "util/ScaledDraw.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* kTag = "NodeKit";
}

// Each node is drawn centred, in list order, so later nodes cover earlier ones; the parts that
// none of them paint stay transparent. The nodes' own transform is borrowed for the drawing and
// put back before returning. Null entries are skipped. Returns null, with the nodes untouched, if
// no render texture can be made.
RenderTexture* NodeKit::captureScreen(std::vector<Node*> nodes, Size size, bool keepScale)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The larger ratio makes a screen-sized node cover the whole picture and lose its overhang. A
    // 320x320 picture of a 1280x720 screen gives max(0.25, 0.444) = 0.444, so the node is drawn
    // about 569x320 and its sides are cut off.
    const float scale = keepScale ? 1.f : std::max(size.width / visible.width, size.height / visible.height);
    RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                              Texture2D::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8);
    if (!rt) {
        LOGE(kTag, "NodeKit: capture of %.0fx%.0f could not get a render texture", size.width, size.height);
        return nullptr;
    }
    struct Saved {
        Node* node;
        float sx, sy;
        bool ignore;
        Vec2 pos, anchor;
    };
    std::vector<Saved> saved;
    for (Node* n : nodes) {
        if (!n) continue;
        saved.push_back({n, n->getScaleX(), n->getScaleY(), n->isIgnoreAnchorPointForPosition(), n->getPosition(),
                         n->getAnchorPoint()});
        // With this flag on, the anchor point would not count towards the position and the node
        // would not sit centred.
        n->setIgnoreAnchorPointForPosition(false);
        n->setScale(scale);
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    }
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    for (Node* n : nodes) {
        if (n) n->visit();
    }
    rt->end();
    // visit() queues draw commands; rendering here fills the picture before the caller gets it.
    Director::getInstance()->getRenderer()->render();
    for (const Saved& s : saved) {
        s.node->setScale(s.sx, s.sy);
        s.node->setIgnoreAnchorPointForPosition(s.ignore);
        s.node->setPosition(s.pos);
        s.node->setAnchorPoint(s.anchor);
    }
    if (rt->getSprite() && rt->getSprite()->getTexture()) rt->getSprite()->getTexture()->setAntiAliasTexParameters();
    return rt;
}

Sprite* NodeKit::getScaleSprite(Sprite* sprite, float scale)
{
    if (!sprite) {
        ENGINE_ASSERT(false, "");
        return nullptr;
    }
    RenderTexture* rt = drawScaled(sprite, scale);
    if (!rt) return nullptr;
    Sprite* result = Sprite::createWithTexture(rt->getSprite()->getTexture());
    // The render texture's own sprite shows its texture flipped; the copy must too.
    if (result) result->setFlippedY(rt->getSprite()->isFlippedY());
    return result;
}
