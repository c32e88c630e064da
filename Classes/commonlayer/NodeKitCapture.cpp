// NodeKit: nodes rendered into a picture.
#include "commonlayer/NodeKit.h"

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

RenderTexture* NodeKit::captureScreen(std::vector<Node*> nodes, Size size, bool keepScale)
{
    const Size visible = Director::getInstance()->getVisibleSize();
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
    const Size content = sprite->getContentSize();
    const int w = static_cast<int>(content.width * scale), h = static_cast<int>(content.height * scale);
    RenderTexture* rt = RenderTexture::create(w, h);
    if (!rt) return nullptr;
    const Vec2 anchor = sprite->getAnchorPoint(), pos = sprite->getPosition();
    const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(Vec2(0.f, 0.f));
    sprite->setScale(scale);
    // Cleared: a fresh texture's pixels are undefined.
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    sprite->visit();
    rt->end();
    Director::getInstance()->getRenderer()->render();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(pos);
    // The caller's sprite keeps its own scale.
    sprite->setScale(sx, sy);
    Texture2D* texture = rt->getSprite()->getTexture();
    texture->setAntiAliasTexParameters();
    Sprite* result = Sprite::createWithTexture(texture);
    // The render texture's own sprite shows its texture flipped; the copy must too.
    if (result) result->setFlippedY(rt->getSprite()->isFlippedY());
    return result;
}
