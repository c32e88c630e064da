// FingerLayer: construction, the stencil, painting by touch, the remover and the painting hint.
#include "nailsalon/FingerLayer.h"

#include "nailsalon/FingerLayerAssets.h"

#include "commonlayer/NodeKit.h"
#include "component/scribble/ScribbleShapeNode.h"
#include "util/QKVisibleRect.h"

#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nailassets;

namespace {

constexpr const char* kTag = "FingerLayer";
// Resting place for the touch particle while no finger paints, 500 units left of and below this
// layer's lower-left corner. The emitter is moved here instead of being removed, so the next
// stroke can use it at once.
const Vec2 kParked(-500.f, -500.f);
// Stencil pixels with an alpha of 0.1 or less do not count as nail, so the faint rim of the
// outline picture clips content away.
constexpr float kStencilAlphaThreshold = 0.1f;
constexpr float kBrushAlphaTest = 0.5f;
constexpr Scribble::BrushType kReplaceBrush = 0;

LayerColor* transparentLayer(const Color4B& colour, const Size& size)
{
    return LayerColor::create(colour, size.width, size.height);
}

} // namespace

bool FingerLayer::_bFirstTips = true;

FingerLayer* FingerLayer::create(FingerType type)
{
    auto* layer = new FingerLayer();
    return autoreleaseOrDelete(layer, layer->initWithFingerType(type));
}

// The particle pointer is used before the children go, since removing them may free it. Only a
// nail that registered the zoom armature file itself unregisters it. The texture purge comes last
// because the children's textures are still in use until the children are removed.
FingerLayer::~FingerLayer()
{
    if (_particle && _particle->getParent()) _particle->removeFromParent();
    if (_zoomFileLoaded) ArmatureDataManager::getInstance()->removeArmatureFileInfo(kZoomArmatureFile);
    removeAllChildrenWithCleanup(true);
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool FingerLayer::initWithFingerType(FingerType type)
{
    // Alpha 0 keeps the layer invisible; the yellow never shows.
    if (!LayerColor::initWithColor(Color4B(255, 255, 0, 0))) return false;
    _visibleSize = Director::getInstance()->getVisibleSize();
    setContentSize(_visibleSize);
    _fingerType = type;
    // Layers ignore their anchor point by default. With that off, the centre anchor takes effect
    // and the position below is the middle of the visible area.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2(_visibleSize.width * 0.5f, _visibleSize.height * 0.5f));

    initFinger();
    initRemover();

    _particle = ParticleSystemQuad::create(kTouchParticle);
    if (_particle) {
        _particle->setPosition(kParked);
        addChild(_particle, kTopZOrder);
    } else {
        // A missing particle does not fail the nail: the methods that use `_particle` check it for
        // null first.
        LOGW(kTag, "FingerLayer: no touch particle \"%s\"", kTouchParticle);
    }
    return true;
}

// Builds the tree finger > nail layer > clipping node > content. The steps depend on each other:
// the finger must exist before the nail layer is hung on it, and the clipping node must have its
// size, place and parent before the stencil is centred in it and measured. Content is added back
// to front, so the order of the addChild calls is the drawing order.
void FingerLayer::initFinger()
{
    // Loaded only to be measured: its size becomes the size of the clipping node, the canvas and
    // both decoration layers. Without the picture all of them are 0x0.
    Sprite* paintArea = Sprite::create(kPaintArea);
    const Size s = paintArea ? paintArea->getContentSize() : Size();
    if (!paintArea) LOGW(kTag, "FingerLayer: no paint area \"%s\"; the nail is empty", kPaintArea);

    setFingerSkin(kFingerSkin);

    // The nail layer is as wide as the paint area but 200 units taller, and the clipping node
    // stands at its bottom. A 300x400 paint area gives a 300x600 nail layer, so the middle of the
    // nail layer lies 100 units above the middle of the paint area.
    _nailLayer = transparentLayer(Color4B(255, 255, 0, 0), Size(s.width, s.height + 200.f));
    _nailLayer->setIgnoreAnchorPointForPosition(false);
    _nailLayer->setAnchorPoint(Vec2(0.5f, 0.f));
    _nailLayer->setPosition(Vec2(_finger->getContentSize().width * 0.5f - 7.f, 445.f));
    _finger->addChild(_nailLayer);

    _clippingNode = ClippingNode::create();
    _clippingNode->setContentSize(s);
    _clippingNode->setAlphaThreshold(kStencilAlphaThreshold);
    _clippingNode->setAnchorPoint(Vec2(0.5f, 0.f));
    _clippingNode->setPosition(Vec2(_nailLayer->getContentSize().width * 0.5f, 0.f));
    _nailLayer->addChild(_clippingNode);

    setFingerStencil(kStencil);

    _scribbleShapeNode = ScribbleShapeNode::create(s);
    if (_scribbleShapeNode) {
        _scribbleShapeNode->antiAliasing();
        _scribbleShapeNode->setBrushAlphaTestValue(kBrushAlphaTest);
        _scribbleShapeNode->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
        _scribbleShapeNode->setShape(kPaintArea, Vec2(s.width * 0.5f, s.height * 0.5f));
        // Until a polish is chosen this is the default target, a fully transparent colour.
        _scribbleShapeNode->useTargetColor(_polishTarget.colour);
        _clippingNode->addChild(_scribbleShapeNode);
    } else {
        // The nail goes on without a canvas; the polish methods test `_scribbleShapeNode` and then
        // do nothing.
        LOGE(kTag, "FingerLayer: the polish canvas of %.0fx%.0f could not be made", s.width, s.height);
    }

    // Starts without a texture. setStickerSkin gives it one later, and changeStickerSkin copies
    // the textureless state as well.
    _sticker = Sprite::create();
    _sticker->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
    _clippingNode->addChild(_sticker);

    if (Sprite* shadow = Sprite::create(kNailShadow)) {
        shadow->setAnchorPoint(Vec2(0.5f, 0.f));
        shadow->setPosition(Vec2(s.width * 0.5f, 90.f));
        _clippingNode->addChild(shadow);
    }

    // Walks the addresses of the two members so that both layers are set up alike. The gem layer
    // is added second and therefore draws above the decorations.
    for (LayerColor** layer : {&_decorateLayer, &_gemLayer}) {
        *layer = transparentLayer(Color4B(255, 0, 0, 0), s);
        (*layer)->setIgnoreAnchorPointForPosition(false);
        (*layer)->setAnchorPoint(Vec2(0.f, 0.f));
        (*layer)->setPosition(Vec2(0.f, 0.f));
        _clippingNode->addChild(*layer);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // The listener belongs to the clipping node, so its rank among touch listeners follows that
    // node's place in the scene graph and not this layer's.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _clippingNode);
}

// Sets up the wiping tool. Either picture may be missing: the early returns then leave `_cotton`
// null, and the nail works without wiping.
void FingerLayer::initRemover()
{
    _remover = Sprite::create(kRemover);
    if (!_remover) {
        LOGW(kTag, "FingerLayer: no remover picture \"%s\"; the nail has no cotton", kRemover);
        return;
    }
    QKVisibleRect::setPosition(_remover, 80.f, 430.f, kBorderLeft, kBorderCenter);
    addChild(_remover);

    _cotton = Sprite::create(kCotton);
    if (!_cotton) {
        LOGW(kTag, "FingerLayer: no cotton picture \"%s\"", kCotton);
        return;
    }
    const Vec2 home(_remover->getContentSize().width * 0.5f, 0.f);
    _cotton->setAnchorPoint(Vec2(0.5f, 0.f));
    _cotton->setPosition(home);
    _remover->addChild(_cotton);
    // A drag of the cotton is a full eraser stroke: began switches the canvas to the eraser, moves
    // paint with it, and the end restores the polish. It paints whatever `_paintEnable` says.
    // `home` is captured by value because the callback outlives this method.
    NodeKit::getInstance()->addNodeMoveEvent(_cotton, [this, home](NodeKit::_EventParams p) {
        if (p.isTouchBegan()) {
            setRemover();
        } else if (p.isTouchMoved()) {
            if (_scribbleShapeNode) _scribbleShapeNode->paint(p.touch->getPreviousLocation(), p.touch->getLocation());
        } else {
            // Any event that is neither began nor moved lands here, so an interrupted drag also
            // gives the polish brush back. Without this step later finger strokes would go on
            // erasing.
            backRemover();
            _cotton->runAction(MoveTo::create(0.15f, home));
        }
    });
}

// The first call creates the finger, later ones only swap its texture, so the nail layer hanging
// on it and the player's design survive a change of skin.
void FingerLayer::setFingerSkin(const std::string& path)
{
    if (_finger) {
        _finger->setTexture(path);
        return;
    }
    _finger = Sprite::create(path);
    if (!_finger) {
        LOGW(kTag, "FingerLayer: no finger picture \"%s\"", path.c_str());
        // An empty sprite stands in for a missing picture, because initFinger uses `_finger`
        // without a null check.
        _finger = Sprite::create();
    }
    QKVisibleRect::setPosition(_finger, 320.f, 380.f, kBorderCenter, kBorderCenter);
    addChild(_finger);
}

// Changes the nail form. The clipping node needs a stencil for the outline and also a visible
// child as the nail's base under the polish. On the first call one sprite serves as both; on later
// calls the new sprite is only the stencil, and the base child takes over its frame.
void FingerLayer::setFingerStencil(const std::string& path)
{
    if (!_clippingNode) return;
    Sprite* stencil = Sprite::create(path);
    if (!stencil) {
        LOGW(kTag, "FingerLayer: no nail form \"%s\"; the old one stays", path.c_str());
        return;
    }
    const Size c = _clippingNode->getContentSize();
    stencil->setTag(kStencilTag);
    stencil->setPosition(Vec2(c.width * 0.5f, c.height * 0.5f));
    if (auto* shown = dynamic_cast<Sprite*>(_clippingNode->getChildByTag(kStencilTag))) {
        // Only the frame changes, so the base keeps its place at the bottom. A newly added child
        // would draw over the polish.
        shown->setSpriteFrame(stencil->getSpriteFrame());
    } else {
        _clippingNode->addChild(stencil);
    }
    _clippingNode->setStencil(stencil);
    // Kept in this layer's own space: the nail may be detached or moved when the form changes.
    Rect box = stencil->getBoundingBox();
    // getBoundingBox answers in the clipping node's space, so the origin goes through world space
    // into this layer's space. The size is taken over unchanged.
    box.origin = convertToNodeSpace(_clippingNode->convertToWorldSpace(box.origin));
    _activeRect = box;
}

Rect FingerLayer::getActiveRect() const
{
    return Rect(convertToWorldSpace(_activeRect.origin), _activeRect.size);
}

void FingerLayer::setUseBrush(const std::string& path)
{
    // Remembered even when there is no canvas; backRemover reads it to bring the brush back after
    // a wipe.
    _brushPath = path;
    if (_scribbleShapeNode) _scribbleShapeNode->useBrush(path, kReplaceBrush, 1.f);
}

void FingerLayer::setUseTargetColor(const Color4B& c)
{
    LOGD(kTag, "Color4B(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    // Bytes 0 to 255 become floats 0 to 1: (255, 128, 0, 255) turns into about (1, 0.502, 0, 1).
    const Color4F colour(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    LOGD(kTag, "Color4F(%f, %f, %f, %f)", colour.r, colour.g, colour.b, colour.a);
    // Starting from a fresh target clears the pattern flag and path of an earlier choice;
    // otherwise applyPolishTarget would still pick the pattern.
    _polishTarget = PolishTarget();
    _polishTarget.colour = colour;
    applyPolishTarget();
}

// Chooses a picture as the polish, to be painted on by touch through the same canvas as plain
// colours. The overload that takes a node only stores its pointer.
void FingerLayer::setStickerScribble(const std::string& path)
{
    _polishTarget = PolishTarget();
    _polishTarget.pattern = true;
    _polishTarget.patternPath = path;
    applyPolishTarget();
    showScribbleTips();
}

void FingerLayer::applyPolishTarget()
{
    if (!_scribbleShapeNode) return;
    if (_polishTarget.pattern) {
        const Size s = _scribbleShapeNode->getCanvasSize();
        if (!_scribbleShapeNode->useTarget(_polishTarget.patternPath, Vec2(s.width * 0.5f, s.height * 0.5f))) {
            LOGW(kTag, "FingerLayer: no polish pattern \"%s\"", _polishTarget.patternPath.c_str());
        }
    } else {
        _scribbleShapeNode->useTargetColor(_polishTarget.colour);
    }
}

// Leaves `_brushPath` and `_polishTarget` alone, since backRemover rebuilds the polish state from
// them. Each call therefore has to be followed by backRemover before the player paints again.
void FingerLayer::setRemover()
{
    if (!_scribbleShapeNode) return;
    // With the flag off a replace brush writes the eraser's transparent pixels as they are.
    _scribbleShapeNode->setAntiAliasingBrush(false);
    _scribbleShapeNode->useBrush(kEraserBrush, kReplaceBrush, 1.f);
    _scribbleShapeNode->useTargetColor(Color4F(0.f, 0.f, 0.f, 0.f));
}

void FingerLayer::backRemover()
{
    if (!_scribbleShapeNode) return;
    _scribbleShapeNode->setAntiAliasingBrush(true);
    // With no brush chosen yet there is no path to restore, so the call without a picture is used.
    if (!_brushPath.empty()) _scribbleShapeNode->useBrush(_brushPath, kReplaceBrush, 1.f);
    else _scribbleShapeNode->useBrush(kReplaceBrush);
    // The polish chosen before the wipe paints again.
    applyPolishTarget();
}

void FingerLayer::moveParticle(const Vec2& worldPoint)
{
    // The particle is a child of this layer, while touches arrive in world coordinates.
    if (_particle) _particle->setPosition(convertToNodeSpace(worldPoint));
}

// Claims touches inside the layer's box even while painting is off, so they are swallowed and do
// not reach listeners of lower rank.
bool FingerLayer::onTouchBegan(Touch* touch, Event*)
{
    // getBoundingBox is in the parent's space, so the touch must be converted to that space before
    // the test.
    const Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!getBoundingBox().containsPoint(p)) return false;
    if (_paintEnable) {
        // Start and end are the same point, so a tap without movement still reaches the canvas.
        if (_scribbleShapeNode) _scribbleShapeNode->paint(touch->getLocation(), touch->getLocation());
        moveParticle(touch->getLocation());
    }
    return true;
}

void FingerLayer::onTouchMoved(Touch* touch, Event*)
{
    // Checked again on each move, so switching painting off stops a stroke that is under way.
    if (!_paintEnable) return;
    if (_scribbleShapeNode) _scribbleShapeNode->paint(touch->getPreviousLocation(), touch->getLocation());
    moveParticle(touch->getLocation());
}

void FingerLayer::onTouchEnded(Touch*, Event*)
{
    if (_particle) _particle->setPosition(kParked);
}

void FingerLayer::onTouchCancelled(Touch* touch, Event* event)
{
    onTouchEnded(touch, event);
}

// The tag keeps a second hint from appearing while one is running. The hint removes itself at the
// end, so a later pattern choice shows it again.
void FingerLayer::showScribbleTips()
{
    if (!_finger || _finger->getChildByTag(kScribbleTipsTag)) return;
    Sprite* tips = Sprite::create(kScribbleTips);
    if (!tips) {
        LOGW(kTag, "FingerLayer: no painting hint \"%s\"", kScribbleTips);
        return;
    }
    tips->setTag(kScribbleTipsTag);
    tips->setAnchorPoint(Vec2(0.f, 1.f));
    tips->setPosition(Vec2(80.f, _finger->getContentSize().height));
    _finger->addChild(tips);
    // The moves are relative, so each round starts where the last one ended: 200 right and back,
    // 70 down. A round takes 0.55 + 0.05 + 0.55 = 1.15 s; three take 3.45 s and end 210 units
    // lower.
    auto* zigzag = Sequence::create(MoveBy::create(0.55f, Vec2(200.f, -35.f)), DelayTime::create(0.05f),
                                    MoveBy::create(0.55f, Vec2(-200.f, -35.f)));
    tips->runAction(Sequence::create(Repeat::create(zigzag, 3), RemoveSelf::create()));
}
