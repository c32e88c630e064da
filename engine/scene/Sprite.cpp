/*
 * Keeps one textured quad in step with a node's texture, rectangle, flips and colour, and hands it
 * to the renderer. Each factory allocates a sprite, runs one init variant and gives the result to
 * autoreleaseOrDelete. The init variants call init() first and then go through the same setters
 * that later changes use. Those setters store the new state and recompute the parts of the quad
 * that depend on it: positions, texture coordinates or colours. Drawing therefore does no geometry
 * and just passes on the stored quad.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

namespace engine {

namespace {
Texture2D* loadTexture(const std::string& filename)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache ? cache->addImage(filename) : nullptr;
}
} // namespace

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename)
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = new Sprite();
    return autoreleaseOrDelete(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        // Tested here and not left to initWithSpriteFrame, so that the log line can name the
        // missing frame.
        LOGE("render", "render: sprite frame \"%s\" is not in the sprite frame cache", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite()
{
    if (_texture) _texture->release();
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With no texture yet the colours take the premultiplied path, which matches the default
    // blend; setTexture recomputes them once the texture's alpha kind is known.
    updateColor();
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = loadTexture(filename);
    if (!texture) return false; // the texture cache has logged why
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = loadTexture(filename);
    if (!texture) return false; // the texture cache has logged why
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    // The size is read from the texture on the next line, so null has to be turned away before the
    // longer overload sees it.
    if (!texture) return false;
    Rect rect(Vec2::ZERO, texture->getContentSize());
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!init()) return false;
    setTexture(texture);
    // Passing the rect's own size as the untrimmed size means nothing was trimmed, so the content
    // size equals the rect. This replaces the whole-texture rect that setTexture picks for a new
    // sprite.
    setTextureRect(rect, rotated, rect.size);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) {
        LOGE("render", "render: sprite from an empty sprite frame refused");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = loadTexture(filename);
    if (!texture) return; // logged by the texture cache; the current texture stays
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    // The sprite owns one reference to its texture, given back when another texture replaces it or
    // in the destructor.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    updateBlendFuncFromTexture();
    // A rect of zero width and height counts as never set, so the sprite takes the whole texture.
    // If just one side is zero, the rect counts as set and is kept.
    if (_texture && _rect.size.width == 0.f && _rect.size.height == 0.f) {
        setTextureRect(Rect(Vec2::ZERO, _texture->getContentSize()));
    } else {
        // The kept rect is in pixels, but texture coordinates are fractions of the texture's size,
        // so they must be worked out again for the new texture.
        updateQuadTexCoords();
    }
}

void Sprite::updateBlendFuncFromTexture()
{
    // Each change of texture picks the blend afresh and replaces one given through setBlendFunc,
    // so a custom blend has to be set after the texture. The colours follow because they are
    // multiplied by opacity only for premultiplied textures or when there is none.
    _blend = (!_texture || _texture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    // Must come before updateQuadVertices, which centres the rect within the content size.
    setContentSize(untrimmedSize);
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::updateQuadVertices()
{
    // Works on a copy so that the stored offset stays unflipped and flipping twice restores the
    // same position. Example: content 100 x 80, rect 60 x 40, offset (5, -3) gives a lower-left
    // corner at (5 + 20, -3 + 20) = (25, 17) and an upper-right one at (85, 57). Flipped in x, the
    // quad spans 15 to 75, so the left and right margins of 25 and 15 change places.
    Vec2 offset = _unflippedOffset;
    if (_flippedX) offset.x = -offset.x;
    if (_flippedY) offset.y = -offset.y;
    _offsetPosition.x = offset.x + (_contentSize.width - _rect.size.width) / 2.f;
    _offsetPosition.y = offset.y + (_contentSize.height - _rect.size.height) / 2.f;
    const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0.f);
    _quad.br.vertices = Vec3(x2, y1, 0.f);
    _quad.tl.vertices = Vec3(x1, y2, 0.f);
    _quad.tr.vertices = Vec3(x2, y2, 0.f);
}

void Sprite::updateQuadTexCoords()
{
    // Without a texture there is no size to divide by; setTexture computes the coordinates when
    // one arrives.
    if (!_texture) return;
    const float w = float(_texture->getPixelsWide()), h = float(_texture->getPixelsHigh());
    // Texture rows run top-down (v = 0 is the picture's top row).
    if (_rectRotated) {
        // The packer turned the picture 90 degrees clockwise: it spans (height x width).
        float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.height) / w;
        float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.width) / h;
        // The picture's width runs along the texture's v axis here, so a horizontal flip swaps top
        // and bottom, and a vertical one left and right.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        // The picture's lower-left corner lies at the upper-left of its area in the sheet.
        // Example: origin (10, 20), size 30 x 50 in a 100 x 100 texture gives left 0.1, right 0.6,
        // top 0.2, bottom 0.5, so bl reads (0.1, 0.2) and tr (0.6, 0.5).
        _quad.bl.texCoords = {left, top};
        _quad.br.texCoords = {left, bottom};
        _quad.tl.texCoords = {right, top};
        _quad.tr.texCoords = {right, bottom};
    } else {
        float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.width) / w;
        float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.height) / h;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = {left, bottom};
        _quad.br.texCoords = {right, bottom};
        _quad.tl.texCoords = {left, top};
        _quad.tr.texCoords = {right, top};
    }
}

void Sprite::updateColor()
{
    const uint8_t opacity = _displayedOpacity;
    Color4B color(_displayedColor, opacity);
    if (!_texture || _texture->hasPremultipliedAlpha()) {
        // Premultiplies in int arithmetic and rounds down: red 200 at opacity 128 becomes 25600 /
        // 255 = 100. Textures with straight alpha keep the full colour, since their blend applies
        // alpha itself.
        color.r = uint8_t(color.r * opacity / 255);
        color.g = uint8_t(color.g * opacity / 255);
        color.b = uint8_t(color.b * opacity / 255);
    }
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    // Stored first because setTextureRect, and setTexture when it falls back to the whole texture,
    // place the quad with this offset.
    _unflippedOffset = frame->getOffset();
    if (frame->getTexture() != _texture) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        LOGE("render", "render: sprite frame \"%s\" is not in the sprite frame cache; frame kept",
             name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // The content size stands for the original size, and the offset is the unflipped one, so the
    // frame carries no trace of the sprite's flips.
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffset,
                                          _contentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares by value, so a different frame object with the same texture, rect, rotation and
    // offset also matches. The original size is not compared.
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect) &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // A flip mirrors the trimmed rect's place within the content as well as the picture itself, so
    // both positions and texture coordinates change.
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_texture || !renderer || _rect.size.width <= 0.f || _rect.size.height <= 0.f) return;
    // The command is a member that is refilled on each draw and refers to the sprite's own quad by
    // address.
    _command.init(_globalZOrder, _texture, _glProgramState, _blend, &_quad, 1, transform);
    renderer->addCommand(&_command);
}

} // namespace engine
