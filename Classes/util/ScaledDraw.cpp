/*
 * Draws a sprite into a new render texture at the given scale by moving the sprite itself to the
 * origin for one visit and then restoring its anchor, position and scale.
 */
#include "util/ScaledDraw.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

RenderTexture* drawScaled(Sprite* sprite, float scale)
{
    const Size content = sprite->getContentSize();
    RenderTexture* rt = RenderTexture::create(static_cast<int>(content.width * scale),
                                              static_cast<int>(content.height * scale));
    // Leaves before the sprite is touched, so a failure needs no restoring.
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
    // Runs the queued drawing now, so that the texture is filled before the caller gets it.
    Director::getInstance()->getRenderer()->render();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(pos);
    // The caller's sprite keeps its own scale.
    sprite->setScale(sx, sy);
    rt->getSprite()->getTexture()->setAntiAliasTexParameters();
    return rt;
}
