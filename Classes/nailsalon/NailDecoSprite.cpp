/*
 * Runs the touch life of one decoration: it loads the picture, claims a first finger and follows
 * it, pinches and turns with a second, and decides at release whether the decoration is handed to
 * the delete callback. The number of held touches is the state: none is idle, one drags, two scale
 * and turn. A first finger is claimed only while the static held flag is down, so release, cancel,
 * leaving the stage and destruction all lower it for a decoration that was holding touches.
 * Creation registers no listener; setTouchEnable(true) has to follow.
 */
#include "nailsalon/NailDecoSprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kTag = "NailDecoSprite";
constexpr float kDegreesPerRadian = 57.29578f;
// Below this start distance (design units) two fingers give no usable pinch ratio: the scale
// is left alone rather than divided by (almost) zero.
constexpr float kMinPinchDistance = 1.f;
constexpr uint8_t kHighlightOpacity = 60;

} // namespace

bool NailDecoSprite::isHasDecoSelect = false;

NailDecoSprite* NailDecoSprite::create(const std::string& imagePath)
{
    auto* sprite = new NailDecoSprite();
    return autoreleaseOrDelete(sprite, sprite->init(imagePath));
}

// The listener's callbacks capture this object's plain pointer, so the listener must go before the
// object does. The hold is dropped first, because a flag left raised would keep every other
// decoration from being picked up.
NailDecoSprite::~NailDecoSprite()
{
    letGo();
    setTouchEnable(false);
}

bool NailDecoSprite::init(const std::string& imagePath)
{
    if (!Sprite::initWithFile(imagePath)) {
        LOGW(kTag, "NailDecoSprite: cannot load the decoration picture \"%s\"", imagePath.c_str());
        return false;
    }
    initData(imagePath);
    return true;
}

void NailDecoSprite::initData(const std::string& imagePath)
{
    _imagePath = imagePath;
    _highlight = Sprite::create(imagePath);
    // The decoration works without its faint copy: the touch handlers and letGo test the pointer
    // before they use it.
    if (!_highlight) return;
    const Size size = getContentSize();
    _highlight->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(_highlight);
    _highlight->setGlobalZOrder(1.f);
    _highlight->setOpacity(kHighlightOpacity);
    _highlight->setVisible(false);
}

void NailDecoSprite::setTouchEnable(bool enable)
{
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->removeEventListenersForTarget(this);
    }
    // Cleared along with the removal because this pointer owns nothing. Removing before adding
    // also means that enabling twice leaves one listener, not two.
    _touchListener = nullptr;
    if (!enable || !getEventDispatcher()) return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { touchcancel(t, e); };
    _touchListener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void NailDecoSprite::onExit()
{
    letGo();
    Sprite::onExit();
}

void NailDecoSprite::letGo()
{
    // Only a decoration that holds touches may lower the shared flag. An idle one leaving the
    // stage would otherwise release a decoration the player is still dragging.
    if (_touches.empty()) return;
    _touches.clear();
    isHasDecoSelect = false;
    if (_highlight) _highlight->setVisible(false);
}

Rect NailDecoSprite::worldBox() const
{
    Rect box = getBoundingBox();
    if (Node* parent = getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

bool NailDecoSprite::removeTouch(Touch* touch)
{
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (it == _touches.end()) return false;
    _touches.erase(it);
    return true;
}

bool NailDecoSprite::touchBegan(Touch* touch, Event* event)
{
    // A hidden ancestor refuses the touch. The walk starts at the parent, so the decoration's own
    // visibility is not looked at.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const auto* touchEvent = dynamic_cast<EventTouch*>(event);
    LOGD(kTag, "%s : pEventTouch->getTouches().size()%lu", "touchBegan",
         static_cast<unsigned long>(touchEvent ? touchEvent->getTouches().size() : 0));
    LOGD(kTag, "touch point count %ld", static_cast<long>(_touches.size()));

    const Rect box = worldBox();
    bool claimed = false;
    // With one finger down, the next is claimed wherever it lands, since a small decoration has no
    // room for two. A third finger matches neither branch and is refused.
    if (_touches.size() == 1) {
        claimed = true;
        if (_touches.front().get() != touch) _touches.emplace_back(touch);
    } else if (_touches.empty()) {
        if (box.containsPoint(touch->getLocation()) && !isHasDecoSelect) {
            isHasDecoSelect = true;
            claimed = true;
            _touches.emplace_back(touch);
            if (Node* parent = getParent()) parent->reorderChild(this, getLocalZOrder());
            if (_highlight) _highlight->setVisible(true);
            if (event) event->stopPropagation();
        }
    }

    if (_touches.size() == 1) {
        achorMagic(_touches.front()->getLocation());
    } else if (_touches.size() == 2) {
        const Vec2 first = _touches[0]->getLocation();
        const Vec2 second = _touches[1]->getLocation();
        // Scale and angle are later computed from these start values, not from the previous move,
        // so rounding does not build up. A refused third finger measures them again from the
        // current pose, which leaves the pinch without a jump.
        _startDistance = first.distance(second);
        _startScale = getScale();
        _startRotation = getRotation();
        _startAngle = (second - first).getAngle();
    }
    LOGD(kTag, "%s : return valeue %d", "touchBegan", claimed ? 1 : 0);
    return claimed;
}

void NailDecoSprite::achorMagic(const Vec2& worldPoint)
{
    const Vec2 p = convertToNodeSpace(worldPoint);
    LOGD(kTag, "%s : %f,%f", "achorMagic", p.x, p.y);
    const Size size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f || !getParent()) return;
    // The anchor is a fraction of the picture: a 200 by 100 picture touched at (50, 75) gets
    // (0.25, 0.75). Changing the anchor alone would shift the picture, so the position is then set
    // to the same world point. Later scaling and turning pivot there.
    setAnchorPoint(Vec2(p.x / size.width, p.y / size.height));
    setPosition(getParent()->convertToNodeSpace(worldPoint));
}

void NailDecoSprite::touchMoved(Touch* touch, Event*)
{
    if (_touches.size() == 1) {
        setPosition(getPosition() + touch->getDelta());
    } else if (_touches.size() == 2) {
        const Vec2 first = _touches[0]->getLocation();
        const Vec2 second = _touches[1]->getLocation();
        if (_startDistance >= kMinPinchDistance) {
            // With a start scale of 0.5 and fingers going from 100 to 300 apart, this gives 1.5,
            // which the default limits cut to 1.2.
            const float scale = _startScale * first.distance(second) / _startDistance;
            setScale(std::clamp(scale, _minScale, _maxScale));
        }
        const float angle = (second - first).getAngle();
        LOGD(kTag, "%s : %f,%f,%f", "touchMoved", _startRotation, angle * kDegreesPerRadian, _startAngle);
        // The change of angle is subtracted, as the finger angle and the node's rotation count in
        // opposite directions. From a rotation of 10, fingers turning from 0 to 90 degrees give
        // -80.
        setRotation(_startRotation - angle * kDegreesPerRadian + _startAngle * kDegreesPerRadian);
    }
}

void NailDecoSprite::touchEnded(Touch* touch, Event*)
{
    // Lifting one of two fingers ends nothing; the decoration goes on following the finger that is
    // left.
    if (!removeTouch(touch) || !_touches.empty()) return;
    isHasDecoSelect = false;
    const Rect box = worldBox();
    if (_highlight) _highlight->setVisible(false);
    if (!box.intersectsRect(getActiveRect()) && deleteCallback) {
        // The callback may drop the last reference to this decoration.
        RefPtr<NailDecoSprite> keep(this);
        deleteCallback(this);
    }
}

void NailDecoSprite::touchcancel(Touch* touch, Event*)
{
    // Ends the hold like a release but never calls the delete callback, so an interrupted drag
    // cannot lose the decoration.
    if (!removeTouch(touch) || !_touches.empty()) return;
    isHasDecoSelect = false;
    if (_highlight) _highlight->setVisible(false);
}

Rect NailDecoSprite::getViewRect() const
{
    const Vec2 origin = convertToWorldSpace(Vec2(0.f, 0.f));
    float sx = getScaleX();
    float sy = getScaleY();
    for (Node* node = getParent(); node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    const Size size = getContentSize();
    Rect rect(origin, Size(0.f, 0.f));
    // A negative scale draws the picture to the left of its origin. A width of 100 at scale -0.5
    // moves the origin by -50 and leaves a width of 50, so the returned size is not negative.
    if (sx < 0.f) {
        rect.origin.x += size.width * sx;
        sx = -sx;
    }
    if (sy < 0.f) {
        rect.origin.y += size.height * sy;
        sy = -sy;
    }
    rect.size = Size(size.width * sx, size.height * sy);
    LOGD(kTag, "%s : %f,%f,%f,%f", "getViewRect", rect.origin.x, rect.origin.y, rect.size.width,
         rect.size.height);
    return rect;
}
