/*
 * Describes how a picture is cut from a texture, holding a counted reference to that texture
 * beside plain values. Successful creation ends in the longer createWithTexture, which fills a new
 * frame through init and autoreleases it, so whoever keeps the frame must retain it. References to
 * the texture are taken in setTexture and given back there or in the destructor.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->init(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
    if (!texture) return nullptr; // logged by the texture cache
    return createWithTexture(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame()
{
    if (_texture) _texture->release();
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    // Retaining before releasing keeps the texture alive when the one passed in is the one already
    // held.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy shares the texture but has its own rect, rotation, offset and size, so later
    // changes to either frame leave the other alone.
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

} // namespace engine
