/*
 * Lets a touch drag the sprite by adding each finger movement to its position. A touch is claimed
 * when it begins inside the bounding box; moves then shift the sprite within the allowed area, and
 * the release restores the z order saved at the start and runs one callback. The listener and the
 * allowed area both come from initTouchEvent().
 */
#include "myComponent/FindPosSprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "FindPosSprite";
} // namespace

FindPosSprite* FindPosSprite::create(const std::string& path)
{
    auto* sprite = new (std::nothrow) FindPosSprite();
    if (!autoreleaseOrDelete(sprite, sprite && sprite->initWithFile(path))) return nullptr;
    sprite->initTouchEvent();
    return sprite;
}

FindPosSprite* FindPosSprite::createWithSpriteFrame(SpriteFrame* frame)
{
    // Such a sprite has neither a listener nor an allowed area until initTouchEvent() is called on
    // it.
    auto* sprite = new (std::nothrow) FindPosSprite();
    return autoreleaseOrDelete(sprite, sprite && frame && sprite->initWithSpriteFrame(frame));
}

void FindPosSprite::initTouchEvent()
{
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancelled touch ends like a release, so the z order is restored and the release callback
    // still runs.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    const Size visible = Director::getInstance()->getVisibleSize();
    _allowedArea = Rect(0.f, 0.f, visible.width, visible.height);
}

bool FindPosSprite::onTouchBegan(Touch* touch, Event*)
{
    if (!isVisible() || !_enabled) return false;
    _savedZOrder = getLocalZOrder();
    // The bounding box is in the parent's coordinates, so the touch must be converted to them
    // before the test.
    const Vec2 p = _parent ? _parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    _touched = getBoundingBox().containsPoint(p);
    if (_touchDownCallback) _touchDownCallback(this);
    return _touched;
}

void FindPosSprite::onTouchMoved(Touch* touch, Event*)
{
    if (!_enabled) return;
    const Vec2 target = _position + touch->getDelta();
    // A step that would leave the area is dropped whole, not clamped: with a width of 960, a
    // sprite at x 955 moved by 10 stays at 955.
    if (!_allowedArea.containsPoint(target)) {
        LOGD(kTag, "==== out of range ====");
        return;
    }
    if (_replacingCallback) return;
    setPosition(target);
    if (_moveCallback) _moveCallback(this);
}

void FindPosSprite::onTouchEnded(Touch*, Event*)
{
    if (!_enabled) return;
    setLocalZOrder(_savedZOrder);
    LOGD(kTag, "Vec2(%.f, %.f)", _position.x, _position.y);
    if (_replacingCallback) {
        _replacingCallback(this);
    } else if (_endCallback) {
        _endCallback(this);
    }
}
