// The make-up table's finish: the painted face parts rendered into one sprite for the wardrobe
// and the photo, which show it in their model's "makeup" slot.
#include "scene/MakeUpScene.h"

#include "util/ScribbleSpineNode.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "MakeUpScene";
// The face parts in drawing order; each takes part when its canvas is in the canvas cache.
const char* const kFaceParts[] = {"eye_shadow", "cheek_color", "eyeliner", "eyebrow", "lipstick", "eyelash"};
// Where the parts' common centre lands in the first picture, and the first picture in the second.
const Vec2 kPartsCentre(257.f, 266.f);
const Vec2 kFirstAt(255.f, 254.f);

RenderTexture* cleared(const Size& size)
{
    RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!rt) {
        LOGE(kTag, "MakeUpScene: no %.0fx%.0f render texture for the face", size.width, size.height);
        return nullptr;
    }
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    return rt;
}

// Ends the pass, draws it now and gives the picture its sampling.
Sprite* finishPass(RenderTexture* rt, void (*sampling)(RenderTexture*))
{
    rt->end();
    Director::getInstance()->getRenderer()->render();
    sampling(rt);
    Sprite* sprite = Sprite::createWithTexture(rt->getTexture());
    if (sprite) sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}
} // namespace

Sprite* MakeUpScene::saveMakeFace()
{
    std::vector<ScribbleSpineNode*> parts;
    const Size visible = Director::getInstance()->getVisibleSize();
    Vec2 low(visible.width, visible.height), high(0.f, 0.f);
    for (const char* name : kFaceParts) {
        ScribbleSpineNode* canvas = ScribbleSpineNode::getScribbleNodeIncache(name);
        if (!canvas) continue;
        parts.push_back(canvas);
        const Vec2 p = canvas->getPosition();
        low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    const Vec2 centre((low.x + high.x) / 2.f, (low.y + high.y) / 2.f);

    // First pass: the parts around their centre. Its picture is held only while the second pass
    // draws it, so a finish leaves no texture behind but the result's.
    RenderTexture* first = cleared(_makeUpSize);
    if (!first) return Sprite::create();
    for (ScribbleSpineNode* canvas : parts) {
        const Vec2 p = canvas->getPosition();
        canvas->setPosition(kPartsCentre + (p - centre));
        canvas->visit();
        canvas->setPosition(p);
    }
    RefPtr<Sprite> firstSprite(finishPass(first, &MakeUpLayer::smoothSampling));
    if (!firstSprite) return Sprite::create();

    // Second pass: the first picture drawn unflipped again, so the rows of the result run top
    // down like a picture file's and the face stands upright in a slot.
    RenderTexture* second = cleared(_makeUpSize);
    if (!second) return Sprite::create();
    firstSprite->setPosition(kFirstAt);
    firstSprite->visit();
    Sprite* face = finishPass(second, &MakeUpLayer::smoothSampling);
    return face ? face : Sprite::create();
}
