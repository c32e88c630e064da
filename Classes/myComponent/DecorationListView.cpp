/*
 * Adds dragging an item out of the carousel. A touch on an item prepares a hidden copy of its
 * picture, and the first move decides what happens: heading up shows the copy and lets it follow
 * the finger, while another direction drops the copy and leaves the touch to the base class.
 * Release reports the drop, or passes a tap or scroll on to the base.
 */
#include "myComponent/DecorationListView.h"

#include "engine/base/Create.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <new>

using namespace engine;

namespace {
constexpr int kCopyZ = 1000;
// The first move heads "up" between these angles (degrees, inclusive).
constexpr float kUpFrom = 60.f;
constexpr float kUpTo = 120.f;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

DecorationListView* DecorationListView::create(const Size& viewSize)
{
    auto* view = new (std::nothrow) DecorationListView();
    return autoreleaseOrDelete(view, view && view->initWithSize(viewSize));
}

DecorationListView::~DecorationListView()
{
    // The copy is a child of the grandparent, not of this view, so it would stay on screen if it
    // were not removed here.
    removeSelectedSprite();
}

void DecorationListView::removeSelectedSprite()
{
    _chosenIndex = 0;
    if (!_dragCopy) return;
    _dragCopy->removeFromParent();
    _dragCopy->release();
    _dragCopy = nullptr;
}

bool DecorationListView::makeDragCopy(Node* item, const Vec2& location)
{
    auto* picture = dynamic_cast<Sprite*>(item);
    Node* grandparent = getParent() ? getParent()->getParent() : nullptr;
    if (!picture || !grandparent || !picture->getTexture()) return false;
    Sprite* copy = Sprite::createWithTexture(picture->getTexture(), picture->getTextureRect());
    if (!copy) return false;
    copy->setPosition(grandparent->convertToNodeSpace(location));
    copy->setVisible(false);
    // Placed two levels up, the copy is outside this view's clipping and can be seen beyond its
    // edges. The extra retain keeps the pointer valid even if the grandparent drops its children.
    grandparent->addChild(copy, kCopyZ);
    copy->retain();
    _dragCopy = copy;
    return true;
}

bool DecorationListView::onTouchBegan(Touch* touch, Event* event)
{
    removeSelectedSprite();
    _draggingOut = false;
    _touchStart = touch->getLocation();
    // The base runs first because its hit test sets the pressed item used below.
    if (!CircularScrollView::onTouchBegan(touch, event)) return false;
    Node* item = pressedItem();
    if (!item) return false;
    _chosenIndex = long(_items.getIndex(item)) + 1;
    if (_canDrag && !_canDrag(_chosenIndex, touch->getLocation())) {
        removeSelectedSprite();
        return false;
    }
    // An item without a picture cannot be dragged out; the touch still scrolls.
    makeDragCopy(item, touch->getLocation());
    return true;
}

void DecorationListView::onTouchMoved(Touch* touch, Event* event)
{
    if (!_draggingOut) {
        if (!_dragCopy) {
            CircularScrollView::onTouchMoved(touch, event);
            return;
        }
        const Vec2 way = touch->getLocation() - _touchStart;
        // A first move of (10, 20) gives about 63 degrees and lifts the copy; (20, 10) gives about
        // 27 and scrolls. Once the copy is dropped, later moves scroll without another test.
        const float angle = std::atan2(way.y, way.x) * kDegreesPerRadian;
        if (angle < kUpFrom || angle > kUpTo) {
            removeSelectedSprite();
            CircularScrollView::onTouchMoved(touch, event);
            return;
        }
        _draggingOut = true;
    }
    Node* holder = _dragCopy->getParent();
    _dragCopy->setPosition(holder ? holder->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
    _dragCopy->setVisible(true);
    if (_onDragMove) _onDragMove(_chosenIndex, _dragCopy->getPosition());
}

void DecorationListView::finishTouch(Touch* touch, Event* event, bool cancelled)
{
    _touchStart = Vec2::ZERO;
    if (!_dragCopy || !_draggingOut) {
        // A tap or a scroll: the hidden copy is not wanted any more.
        removeSelectedSprite();
        if (cancelled) {
            CircularScrollView::onTouchCancelled(touch, event);
        } else {
            CircularScrollView::onTouchEnded(touch, event);
        }
        return;
    }
    // Index and position are saved first, because removeSelectedSprite zeroes the one and releases
    // the other. The position is in the coordinates of the copy's parent.
    const long index = _chosenIndex;
    const Vec2 where = _dragCopy->getPosition();
    _draggingOut = false;
    removeSelectedSprite();
    if (_onDrop) _onDrop(index, where);
}

void DecorationListView::onTouchEnded(Touch* touch, Event* event)
{
    finishTouch(touch, event, false);
}

void DecorationListView::onTouchCancelled(Touch* touch, Event* event)
{
    finishTouch(touch, event, true);
}
