/*
 * Puts a pattern brush on a canvas and keeps the pattern in two forms: the sprite the brush
 * samples and a decoded image for reading pixels. Both come from the same path, and setPattern
 * replaces neither until both have loaded, so they describe the same picture.
 */
#include "component/scribble/ScribblePatternNode.h"

#include "component/scribble/ScribbleMaskSprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribblePatternNode* ScribblePatternNode::create(const Size& size)
{
    auto* node = new ScribblePatternNode();
    return autoreleaseOrDelete(node, node->init(size));
}

ScribblePatternNode::ScribblePatternNode()
    : ScribbleNode(std::make_unique<ScribblePattern>(Sprite::create()))
{
}

ScribblePatternNode::~ScribblePatternNode()
{
    if (_patternImage) _patternImage->release();
}

bool ScribblePatternNode::init(const Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    // The program multiplies its colour by the pattern's alpha, so colours arrive premultiplied; a
    // blend that multiplied by alpha again would darken soft edges. The canvas exists only once
    // the base init has succeeded.
    getCanvas()->getSprite()->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path, const Vec2& point)
{
    Sprite* pattern = scribble_mask::load(path, point, "pattern");
    if (!pattern) return false;
    // Decoded as RGBA8, like every picture, for the caller's colour look-ups.
    Image* image = Image::create();
    // Decoding comes before the brush is touched, so a failure here leaves the old sprite and
    // image paired.
    if (!image->initWithImageFile(path)) {
        LOGW("Scribble", "Scribble: pattern %s could not be decoded; the old one stays", path.c_str());
        return false;
    }
    pattern->getTexture()->setAliasTexParameters();
    getScribble()->setPattern(pattern);
    // This reference belongs to _patternImage and is given back by the next successful setPattern
    // or by the destructor.
    image->retain();
    if (_patternImage) _patternImage->release();
    _patternImage = image;
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path)
{
    return setPattern(path, scribble_mask::centreOf(this));
}

void ScribblePatternNode::setTolerance(int tolerance) { getScribble()->setTolerance(tolerance); }

bool ScribblePatternNode::setPatternColor(const Color4F& colour)
{
    getScribble()->setPatternColor(colour);
    return true;
}

bool ScribblePatternNode::useTarget(const Color4F& colour)
{
    getScribble()->setTarget(colour);
    return true;
}
