/*
 * Puts a shape brush on a canvas, loads the shape picture for it and passes flat target colours
 * on.
 */
#include "component/scribble/ScribbleShapeNode.h"

#include "component/scribble/ScribbleMaskSprite.h"
#include "engine/base/Create.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribbleShapeNode* ScribbleShapeNode::create(const Size& size)
{
    auto* node = new ScribbleShapeNode();
    return autoreleaseOrDelete(node, node->init(size));
}

ScribbleShapeNode::ScribbleShapeNode() : ScribbleNode(std::make_unique<ScribbleShape>(Sprite::create())) {}

bool ScribbleShapeNode::init(const Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    // With anti-aliasing on, the program scales colour and alpha alike by the brush's alpha, which
    // gives premultiplied colour; multiplying by alpha again would darken soft edges.
    getCanvas()->getSprite()->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path, const Vec2& point)
{
    Sprite* shape = scribble_mask::load(path, point, "shape");
    // Returning before the brush is touched keeps the old shape in use.
    if (!shape) return false;
    getScribble()->setShape(shape);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path) { return setShape(path, scribble_mask::centreOf(this)); }

bool ScribbleShapeNode::useTargetColor(const Color4F& colour)
{
    getScribble()->setTarget(colour);
    return true;
}
