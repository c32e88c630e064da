// FingerLayer: what lies on the nail (sticker, decorations, gems), its picture, and copies of
// another nail's design.
#include "nailsalon/FingerLayer.h"

#include "nailsalon/FingerLayerAssets.h"
#include "nailsalon/NailController.h"
#include "nailsalon/NailDecoSprite.h"

#include "commonlayer/NodeKit.h"
#include "component/scribble/ScribbleShapeNode.h"

#include "engine/action/CallFunc.h"
#include "engine/action/FadeIn.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nailassets;

namespace {

constexpr const char* kTag = "FingerLayer";
constexpr float kDecoMinScale = 0.5f;
constexpr float kDecoMaxScale = 2.f;
constexpr float kDropSeconds = 0.2f;

} // namespace

// The sprite's name records which picture it shows, and the toggle compares against it. Choosing
// A, A, A gives A, the blank picture, then A again. The controller is told the chosen path in each
// case, even when the choice takes the sticker off.
void FingerLayer::setStickerSkin(const std::string& path)
{
    LOGD(kTag, "set ++++++ %p", static_cast<void*>(this));
    NailController::getInstance()->setCurFile(path);
    if (!_sticker) return;
    // Choosing the sticker already shown takes it off; choosing it again brings it back.
    const std::string shown = _sticker->getName() == path ? kStickerAlpha : path;
    _sticker->setTexture(shown);
    // Must stay in step with the texture: the next toggle reads it, and changeStickerSkin copies
    // it to other nails.
    _sticker->setName(shown);
}

// Common to new decorations and copies. The callbacks hold this nail's pointer, so a decoration
// belongs to the nail that made it; that is why copyDecorations builds new ones instead of moving
// the source's. Returns null when the picture fails, and both kinds of caller check for that.
NailDecoSprite* FingerLayer::makeDecoration(const std::string& path)
{
    NailDecoSprite* deco = NailDecoSprite::create(path);
    if (!deco) return nullptr; // logged by the decoration
    deco->setactiveRect(getActiveRect());
    // Released, it is tested against the nail as it stands then (form, place on screen).
    deco->setActiveRectSource([this] { return getActiveRect(); });
    deco->deleteCallback = [this](NailDecoSprite* d) { deleteSprite(d); };
    deco->setMaxScale(kDecoMaxScale);
    deco->setMinScale(kDecoMinScale);
    deco->setTouchEnable(true);
    return deco;
}

// Positions are in the gem layer, which shares its lower-left corner with the nail layer, yet they
// are worked out from the nail layer's greater height. For a 300x400 paint area the nail layer is
// 300x600: the gem starts at (150, 100) and lands at x 130 to 170, y 260 to 300.
void FingerLayer::addGem(const std::string& path)
{
    if (!_gemLayer) return;
    const Size n = _nailLayer->getContentSize();
    NodeKit* kit = NodeKit::getInstance();
    // The random offset keeps gems added one after another from landing exactly on top of each
    // other.
    const int dx = kit->randomI(-20, 20);
    const int dy = kit->randomI(-40, 0);
    dropDecoration(makeDecoration(path), _gemLayer, Vec2(n.width * 0.5f, n.height * 0.5f - 200.f),
                   Vec2(n.width * 0.5f + float(dx), n.height * 0.5f + float(dy)));
}

void FingerLayer::addDecorate(const std::string& path)
{
    if (!_decorateLayer) return;
    const Size n = _nailLayer->getContentSize();
    const Size c = _clippingNode->getContentSize();
    NodeKit* kit = NodeKit::getInstance();
    const int dx = kit->randomI(-10, 10);
    const int dy = kit->randomI(-10, 10);
    // The start comes from the clipping node's size, the target from the nail layer's. With a
    // 300x400 paint area the decoration rises from (150, 0) to about (150, 300), a longer way than
    // a gem's.
    dropDecoration(makeDecoration(path), _decorateLayer, Vec2(c.width * 0.5f, c.height * 0.5f - 200.f),
                   Vec2(n.width * 0.5f + float(dx), n.height * 0.5f + float(dy)));
}

// Takes a null decoration, so callers can pass the result of makeDecoration straight in. The
// sparkle goes into the same layer as the decoration, which is why code that walks the layer's
// children must expect other nodes too.
void FingerLayer::dropDecoration(NailDecoSprite* deco, LayerColor* layer, const Vec2& start, const Vec2& target)
{
    if (!deco) return;
    deco->setPosition(start);
    layer->addChild(deco);
    // The zoom hint waits for the end of the move because it is placed where the decoration is at
    // that moment.
    deco->runAction(Sequence::create(MoveTo::create(kDropSeconds, target),
                                     CallFunc::create([this, deco] { showZoomTips(deco); })));
    if (ParticleSystem* sparkle = ParticleSystemQuad::create(kDropParticle)) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(target);
        layer->addChild(sparkle);
    }
}

void FingerLayer::showZoomTips(NailDecoSprite* deco)
{
    if (!_bFirstTips) return;
    // Cleared before the armature is loaded, so a failed load is not tried again on the next drop.
    _bFirstTips = false;
    // The result is kept so that the destructor knows whether this nail has a file to unregister.
    if (!_zoomFileLoaded) _zoomFileLoaded = ArmatureDataManager::getInstance()->addArmatureFileInfo(kZoomArmatureFile);
    Armature* zoom = _zoomFileLoaded ? Armature::create(kZoomArmature) : nullptr;
    if (!zoom) {
        LOGW(kTag, "FingerLayer: no zoom hint \"%s\" in \"%s\"", kZoomArmature, kZoomArmatureFile);
        return;
    }
    // A scale of -1 on both axes turns the hint by half a circle.
    zoom->setScale(-1.f);
    const Size size = deco->getContentSize();
    // The hint is a child of this layer, not of the decoration, so the decoration's centre is
    // carried through world space. It is therefore not clipped by the nail outline.
    zoom->setPosition(convertToNodeSpace(deco->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f))));
    addChild(zoom, kTopZOrder);
    zoom->getAnimation()->play(kZoomMovement);
    // The hint stays until it is touched; nothing else here takes it away.
    NodeKit::getInstance()->addNodeEvent(zoom, [](NodeKit::_EventParams p) {
        if (p.isTouchBegan()) p.getRef<Node>()->removeFromParent();
    });
}

// A null or an object that is not a node fails the cast and is ignored. The node stays in its
// layer for the 0.2 s of the animation and then removes itself.
void FingerLayer::deleteSprite(Ref* object)
{
    auto* node = dynamic_cast<Node*>(object);
    if (!node) return;
    node->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.2f, node->getScaleX() * 0.01f, node->getScaleY() * 0.01f),
                      FadeIn::create(0.2f)),
        RemoveSelf::create()));
}

// Empties only the decorations and gems; polish and sticker stay.
void FingerLayer::clearData()
{
    if (_decorateLayer) _decorateLayer->removeAllChildren();
    if (_gemLayer) _gemLayer->removeAllChildren();
}

RenderTexture* FingerLayer::renderDesignNail()
{
    const Size n = _nailLayer->getContentSize();
    // The depth and stencil buffer is needed because the clipping node cuts the content with the
    // stencil.
    RenderTexture* picture = RenderTexture::create(int(n.width), int(n.height), Texture2D::PixelFormat::RGBA8888,
                                                   RenderTexture::DEPTH24_STENCIL8);
    if (!picture) {
        LOGE(kTag, "FingerLayer: no render texture of %.0fx%.0f for the nail picture", n.width, n.height);
        return nullptr;
    }
    const Vec2 position = _nailLayer->getPosition();
    const Vec2 anchor = _nailLayer->getAnchorPoint();
    // Visited by itself, the nail layer is drawn at its own position, so its lower-left corner has
    // to sit on the picture's corner. With the anchor left at the middle of the bottom edge, the
    // left half would fall outside.
    _nailLayer->setPosition(Vec2(0.f, 0.f));
    _nailLayer->setAnchorPoint(Vec2(0.f, 0.f));
    picture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    _nailLayer->visit();
    picture->end();
    _nailLayer->setPosition(position);
    _nailLayer->setAnchorPoint(anchor);
    // Runs the queued drawing now, so the picture is filled when it is returned and not only at
    // the end of the frame.
    Director::getInstance()->getRenderer()->render();
    if (Texture2D* texture = picture->getTexture()) texture->setAntiAliasTexParameters();
    return picture;
}

// Copies the polish by drawing the source node into this nail's own canvas. The canvas is cleared
// first, so the old polish is replaced, not mixed in. Copying a canvas onto itself is refused, as
// the clearing would wipe it.
void FingerLayer::changeScribbleNodeSkin(ScribbleShapeNode* source)
{
    if (!source || !_scribbleShapeNode || source == _scribbleShapeNode) return;
    const Vec2 old = source->getPosition();
    const Size own = _scribbleShapeNode->getContentSize();
    // The source is centred for the drawing, which lines it up with this canvas, and gets its old
    // position back afterwards.
    source->setPosition(Vec2(own.width * 0.5f, own.height * 0.5f));
    RenderTexture* canvas = _scribbleShapeNode->getCanvas();
    canvas->beginWithClear(0.f, 0.f, 0.f, 0.f);
    source->visit();
    canvas->end();
    Director::getInstance()->getRenderer()->render();
    source->setPosition(old);
}

void FingerLayer::changeStickerSkin(Sprite* source)
{
    if (!_sticker || !source || source == _sticker) return;
    // The source nail's own sticker, as it shows now (or none), with its name so that the
    // toggle works on this nail too.
    if (source->getTexture()) {
        _sticker->setSpriteFrame(source->getSpriteFrame());
    } else {
        // The cast selects the texture overload; a bare nullptr could also match the one that
        // takes a path.
        _sticker->setTexture(static_cast<Texture2D*>(nullptr));
        _sticker->setTextureRect(Rect());
    }
    _sticker->setName(source->getName());
}

// Replaces the layer's content with new decorations made by this nail. The layer is emptied first,
// so `nodes` must not be the layer's own child list. Positions carry over unchanged because the
// nails share one layout.
void FingerLayer::copyDecorations(LayerColor* layer, const Vector<Node*>& nodes)
{
    if (!layer) return;
    layer->removeAllChildren();
    for (Node* node : nodes) {
        auto* source = dynamic_cast<NailDecoSprite*>(node);
        if (!source) continue; // drop particles
        NailDecoSprite* copy = makeDecoration(source->getImagePath());
        if (!copy) continue;
        copy->setSpriteFrame(source->getSpriteFrame());
        copy->setAnchorPoint(source->getAnchorPoint());
        copy->setPosition(source->getPosition());
        copy->setScale(source->getScaleX(), source->getScaleY());
        copy->setRotation(source->getRotation());
        // Added directly, without dropDecoration, so copies appear in place with no flight,
        // sparkle or zoom hint.
        layer->addChild(copy);
    }
}

void FingerLayer::changeDecorates(const Vector<Node*>& nodes)
{
    copyDecorations(_decorateLayer, nodes);
}

void FingerLayer::changeGems(const Vector<Node*>& nodes)
{
    copyDecorations(_gemLayer, nodes);
}
