/*
 * Builds the canvas texture and passes point, line and multi-point painting to the brush with that
 * texture as the destination, while whole sprites are drawn into it directly. A new canvas starts
 * with an empty brush sprite; useBrush and useTarget supply the pictures that later stamps
 * combine. The useTarget overloads narrow down to the one taking only a sprite, which hands it to
 * the brush. A failed load returns before the brush is touched, so the earlier brush or target
 * stays in use.
 */
#include "component/scribble/ScribbleNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

namespace {
const char* kTag = "Scribble";

// The brush picture drawn once at `scale` into a texture of its own; null when the picture is
// missing or the scale leaves no pixels.
Texture2D* bakeScaledBrush(const std::string& path, float scale)
{
    Sprite* picture = Sprite::create(path);
    if (!picture) return nullptr;
    const Size size = picture->getContentSize();
    // The cast truncates: a 5-pixel side at scale 0.5 becomes 2 pixels, and a side that comes out
    // below one pixel is refused before a texture is made.
    const int width = static_cast<int>(size.width * scale);
    const int height = static_cast<int>(size.height * scale);
    if (width <= 0 || height <= 0) {
        LOGW(kTag, "Scribble: brush %s at scale %g has no pixels", path.c_str(), scale);
        return nullptr;
    }
    RenderTexture* baked = RenderTexture::create(width, height, Texture2D::PixelFormat::RGBA8888,
                                                 RenderTexture::DEPTH24_STENCIL8);
    if (!baked) return nullptr;
    // Nearest sampling, so stamping doesn't blend the brush's alpha edge a second time after the
    // scaling.
    baked->getTexture()->setAliasTexParameters();
    picture->setScale(scale);
    picture->setPosition(Vec2(width / 2.f, height / 2.f));
    baked->beginWithClear(0, 0, 0, 0);
    picture->visit();
    baked->end();
    return baked->getTexture();
}
} // namespace

ScribbleNode* ScribbleNode::create(const Size& size)
{
    auto* node = new ScribbleNode();
    return autoreleaseOrDelete(node, node->init(size));
}

ScribbleNode::ScribbleNode() : ScribbleNode(std::make_unique<Scribble>(Sprite::create())) {}

ScribbleNode::ScribbleNode(std::unique_ptr<Scribble> scribble) : _scribble(std::move(scribble))
{
    // Virtual set-up on the finished brush object, so each variant builds its own program.
    _scribble->setBrushShader();
    _scribble->setBrushType(0);
    _scribble->setTargetSolid(true, 1.f);
}

ScribbleNode::~ScribbleNode()
{
    // Null when init failed before storing a canvas; otherwise this gives back the reference init
    // took.
    if (_canvas) _canvas->release();
}

bool ScribbleNode::init(const Size& size)
{
    if (!Node::init()) return false;
    _canvasSize = size;
    // The texture gets whole pixels while _canvasSize keeps the fraction: a width of 100.5 makes a
    // 100-pixel texture, yet the default target centre is computed as 50.25.
    RenderTexture* canvas = RenderTexture::create(static_cast<int>(size.width),
                                                  static_cast<int>(size.height));
    if (!canvas) {
        LOGE(kTag, "Scribble: no canvas of %g x %g", size.width, size.height);
        return false;
    }
    _canvas = canvas;
    // A reference separate from the child list's, so _canvas stays valid even if the child is
    // removed from this node.
    _canvas->retain();
    addChild(_canvas);
    setContentSize(size);
    return true;
}

bool ScribbleNode::useBrush(const std::string& brushPath, Scribble::BrushType type, float scale)
{
    LOGW(kTag, "Warning: Dot use this function frequently");
    if (brushPath.empty()) return false;
    Texture2D* texture = nullptr;
    // Scales within 0.001 of 1 count as unscaled and share the cached picture: 1.0005 is not
    // baked, 1.01 is. Each baked call draws a new texture, even for a path and scale used before.
    if (std::fabs(scale - 1.f) > 0.001f) {
        texture = bakeScaledBrush(brushPath, scale);
    } else {
        texture = Director::getInstance()->getTextureCache()->addImage(brushPath);
    }
    ENGINE_ASSERT(texture != nullptr, "brush is null");
    if (!texture) {
        LOGW(kTag, "Scribble: brush %s could not be loaded; the brush stays as it was",
             brushPath.c_str());
        return false;
    }
    _scribble->setBrush(texture);
    _scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type)
{
    _scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path, const Vec2& point)
{
    // A known path succeeds without looking at `point`. The useTarget overload with a point still
    // moves the sprite, because it sets the position itself after this call.
    if (_targets.at(path)) return true;
    Sprite* target = Sprite::create(path);
    if (!target) {
        LOGW(kTag, "Scribble: target %s could not be loaded", path.c_str());
        return false;
    }
    target->setAnchorPoint(Vec2(0.5f, 0.5f));
    target->setPosition(point);
    // The map's reference keeps the sprite alive, since it is not added to the scene here.
    _targets.insert(path, target);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path)
{
    return addTarget(path, Vec2(_canvasSize.width / 2, _canvasSize.height / 2));
}

bool ScribbleNode::useTarget(const std::string& path, const Vec2& point)
{
    if (!addTarget(path, point)) return false;
    return useTarget(_targets.at(path), point);
}

bool ScribbleNode::useTarget(const std::string& path)
{
    if (!addTarget(path)) return false;
    return useTarget(_targets.at(path));
}

bool ScribbleNode::useTarget(Sprite* target, const Vec2& point)
{
    if (!target) return false;
    // A target added by path is the same object the map holds, so this move persists: a later
    // useTarget with only the path finds the sprite at this point.
    target->setPosition(point);
    return useTarget(target);
}

bool ScribbleNode::useTarget(Sprite* target)
{
    if (!target) {
        LOGW(kTag, "Scribble: no target sprite given; the target stays as it was");
        return false;
    }
    _scribble->setTarget(target);
    return true;
}

bool ScribbleNode::resetCanvas()
{
    if (!_canvas) return false;
    // Opacity and tint belong to the sprite showing the texture, so clearing the pixels alone
    // would leave a faded or coloured canvas that way.
    _canvas->getSprite()->setOpacity(255);
    _canvas->getSprite()->setColor(Color3B(255, 255, 255));
    _canvas->clear(0, 0, 0, 0);
    return true;
}

bool ScribbleNode::setBrushSolid(bool solid, float rate)
{
    _scribble->setTargetSolid(solid, rate);
    return true;
}

void ScribbleNode::setBrushAlphaTestValue(float value) { _scribble->setBrushAlphaTestValue(value); }
void ScribbleNode::setAntiAliasingBrush(bool antiAliasing) { _scribble->setAntiAliasingBrush(antiAliasing); }
void ScribbleNode::antiAliasing() { _scribble->antiAliasing(_canvas); }
void ScribbleNode::disAntiAliasing() { _scribble->disAntiAliasing(_canvas); }

void ScribbleNode::paint(Sprite* sprite)
{
    if (!sprite || !_canvas) return;
    // Plain begin() does not clear, so the sprite is drawn over what the canvas already holds.
    _canvas->begin();
    sprite->visit();
    _canvas->end();
}

void ScribbleNode::paint(const std::string& imagePath)
{
    Sprite* picture = Sprite::create(imagePath);
    if (!picture) {
        LOGW(kTag, "Scribble: picture %s could not be loaded; nothing painted", imagePath.c_str());
        return;
    }
    // Anchor and position at zero put the picture's bottom-left corner on the canvas's; whatever
    // extends past the canvas size is cut off.
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(Vec2::ZERO);
    paint(picture);
}

void ScribbleNode::paint(const Vec2& point) { _scribble->paint(_canvas, point); }
void ScribbleNode::paint(const Vec2& from, const Vec2& to) { _scribble->paint(_canvas, from, to); }
void ScribbleNode::paint(const std::vector<Vec2>& points) { _scribble->paint(_canvas, points); }
