/*
 * Drives an icon from touch input and turns its position into rectangle events. init() hooks four
 * handlers to one listener, and onEnter() takes the parent's world origin and the response point
 * that getJudgePosition() later combines. Each move first places the icon, then tests the judged
 * point against _responseRects and compares the hit with _inside and _currentRectId to pick enter,
 * move or leave. A rectangle's id is its index, so _rectNodes and _currentRectId have to be
 * shifted when an entry is erased.
 */
#include "myComponent/MoveIconSprite.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/TransformedBounds.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace engine;

namespace {
const char* kTag = "MoveIconSprite";

Rect worldBounds(const Node* node)
{
    return transformedBounds(node->getNodeToWorldTransform(), node->getContentSize());
}
} // namespace

MoveIconSprite* MoveIconSprite::create(const std::string& path)
{
    auto* sprite = new (std::nothrow) MoveIconSprite();
    // When the allocation gives null, && skips init() and the helper receives false.
    return autoreleaseOrDelete(sprite, sprite && sprite->init(path));
}

bool MoveIconSprite::init(const std::string& path)
{
    // The picture loads first, so a failure here leaves no listener registered.
    if (!Sprite::initWithFile(path)) return false;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // The lambdas hold a bare this; registering the listener with the icon as its scene graph node
    // ties it to the icon.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCanceled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
    return true;
}

void MoveIconSprite::onEnter()
{
    Sprite::onEnter();
    // Read once per entry: getJudgePosition() uses this copy instead of asking the parent on each
    // move.
    if (_parent) _parentOrigin = worldBounds(_parent).origin;
    _responsePoint = _anchorPoint;
}

void MoveIconSprite::onExit()
{
    Sprite::onExit();
}

// --- Rectangles -----------------------------------------------------------------------------

int MoveIconSprite::appendRect(const Rect& rect)
{
    // An equal second entry could never be hit, since isInRect() stops at the first match.
    if (isContainRect(rect)) {
        LOGW(kTag, "This rect is already exist. Please do not add it again!");
        return -1;
    }
    _responseRects.push_back(rect);
    return int(_responseRects.size()) - 1;
}

void MoveIconSprite::addResponseRect(const Rect& rect)
{
    appendRect(rect);
}

void MoveIconSprite::addResponseRectByNode(Node* node)
{
    if (!node) return;
    // Remembered only under an id that exists.
    const int id = appendRect(worldBounds(node));
    if (id >= 0) _rectNodes.insert(id, node);
}

void MoveIconSprite::addResponseRectByBone(Bone* bone)
{
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        LOGW(kTag, "MoveIconSprite: a bone with nothing displayed gives no rectangle");
        return;
    }
    Mat4 world = bone->getNodeToArmatureTransform();
    if (Armature* armature = bone->getArmature()) world = armature->getNodeToWorldTransform() * world;
    // The length of a transformed axis is its scale, whatever the rotation: turned by 90 degrees
    // at scale 2, m[0] is 0 and m[1] is 2, which gives 2.
    const float scaleX = std::hypot(world.m[0], world.m[1]);
    const float scaleY = std::hypot(world.m[4], world.m[5]);
    const Size& size = display->getContentSize();
    // The origin is where the display's own (0, 0) lands in the world. No node is remembered for
    // this id.
    appendRect(Rect(display->convertToWorldSpace(Vec2::ZERO), Size(size.width * scaleX, size.height * scaleY)));
}

bool MoveIconSprite::isContainRect(const Rect& rect) const
{
    return std::find(_responseRects.begin(), _responseRects.end(), rect) != _responseRects.end();
}

int MoveIconSprite::isInRect(const Vec2& point) const
{
    for (size_t i = 0; i < _responseRects.size(); ++i) {
        if (_responseRects[i].containsPoint(point)) return int(i);
    }
    return -1;
}

Vec2 MoveIconSprite::getJudgePosition() const
{
    const Size& size = getContentSize();
    // With size 100x80, anchor (0.5, 0.5) and response point (0.5, 1), the offset is (0, 40);
    // position (200, 100) and parent origin (30, 10) then give (230, 150).
    return _position +
           Vec2(size.width * (_responsePoint.x - _anchorPoint.x), size.height * (_responsePoint.y - _anchorPoint.y)) +
           _parentOrigin;
}

void MoveIconSprite::removeAllRect()
{
    // Emptying the list reports no LEAVE; only the tracking state is reset.
    _responseRects.clear();
    _rectNodes.clear();
    _inside = false;
    _currentRectId = -1;
}

void MoveIconSprite::removeRectById(int id)
{
    if (id < 0 || id >= int(_responseRects.size())) {
        LOGW(kTag, "MoveIconSprite: no rect id %d (there are %d)", id, int(_responseRects.size()));
        return;
    }
    _responseRects.erase(_responseRects.begin() + id);
    _rectNodes.erase(id);
    std::vector<int> above;
    for (const auto& entry : _rectNodes) {
        if (entry.first > id) above.push_back(entry.first);
    }
    // Ascending order matters: each node moves into a slot already vacated. Removing id 1 turns
    // keys 2 and 3 into 1 and 2; starting with 3 would overwrite the node at 2.
    std::sort(above.begin(), above.end());
    for (int old : above) {
        Node* node = _rectNodes.at(old);
        // Inserted under the new id before the old one is erased, so the map holds the node
        // throughout.
        _rectNodes.insert(old - 1, node);
        _rectNodes.erase(old);
    }
    // The rectangle the point was in is gone, or its id moved down.
    if (_inside && _currentRectId == id) {
        _inside = false;
        _currentRectId = -1;
    } else if (_currentRectId > id) {
        --_currentRectId;
    }
}

// --- Touches --------------------------------------------------------------------------------

Vec2 MoveIconSprite::inParent(const Vec2& world) const
{
    return _parent ? _parent->convertToNodeSpace(world) : world;
}

void MoveIconSprite::reportTouch(TouchEventType type)
{
    if (touchEventCallback) touchEventCallback(this, type);
}

void MoveIconSprite::reportRect(int id, RectEventType type)
{
    if (rectEventCallback) rectEventCallback(this, id, type);
}

bool MoveIconSprite::touchBegan(Touch* touch, Event*)
{
    // Refusing the touch here also keeps its later moves and its end away from the icon.
    if (!_eventAble) return false;
    setPosition(inParent(touch->getLocation()));
    return true;
}

void MoveIconSprite::touchMoved(Touch* touch, Event*)
{
    if (!_eventAble || !_dragAble) return;
    if (_dragPoint == Vec2(-1.f, -1.f)) {
        setPosition(_position + touch->getDelta());
    } else {
        // Places the icon so that its drag point lies on p. With height 80, anchor y 0.5 and drag
        // y 0, the anchor goes 40 above p.
        const Vec2 p = inParent(touch->getPreviousLocation());
        const Size& size = getContentSize();
        setPosition(Vec2(size.width * (_anchorPoint.x - _dragPoint.x) + p.x,
                         size.height * (_anchorPoint.y - _dragPoint.y) + p.y));
    }
    reportTouch(TouchEventType::MOVED);
    // Without a rectangle callback, _inside and _currentRectId are not updated.
    if (!rectEventCallback) return;
    const int id = isInRect(getJudgePosition());
    // Straight from one rectangle into another: leave the first, then enter the second.
    if (_inside && id != _currentRectId) {
        _inside = false;
        reportRect(_currentRectId, RectEventType::LEAVE);
    }
    if (id < 0) return;
    if (!_inside) {
        // Stored before the report, so a callback that asks to remove this rectangle finds it
        // current.
        _currentRectId = id;
        _inside = true;
        reportRect(id, RectEventType::ENTER);
    }
    reportRect(id, RectEventType::MOVE_INSIDE);
    // With a count of 2, two moves raise the counter and the third responds. Entering or leaving
    // does not reset it.
    if (_responsCounter >= _responsCount) {
        _responsCounter = 0;
        reportRect(id, RectEventType::RESPONSE);
    } else {
        ++_responsCounter;
    }
}

void MoveIconSprite::touchEnded(Touch* touch, Event*)
{
    if (!_eventAble) return;
    // ENDED comes first, then its inside or outside variant, then a possible DROP.
    reportTouch(TouchEventType::ENDED);
    const bool over = getBoundingBox().containsPoint(inParent(touch->getLocation()));
    reportTouch(over ? TouchEventType::ENDED_INSIDE : TouchEventType::ENDED_OUTSIDE);
    const int id = isInRect(getJudgePosition());
    if (id >= 0) reportRect(id, RectEventType::DROP);
}

// Reports the cancellation alone: no DROP follows, and the icon stays where it is.
void MoveIconSprite::touchCanceled(Touch*, Event*)
{
    if (!_eventAble) return;
    reportTouch(TouchEventType::CANCELLED);
}
