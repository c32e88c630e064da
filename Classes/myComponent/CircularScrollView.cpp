/*
 * Moves a row of child nodes sideways and wraps them by shifting their positions, without
 * reordering the item list. Drag steps, the coast, the snap and timed scrolls all go through
 * moveItems, which lays out first if needed, applies the wrap limits and fires the move callback.
 * The touch handlers tell a tap from a drag and start the scheduled steps; the coast hands over to
 * the snap when it runs out. Size, spacing and item changes just mark the layout dirty, and
 * doLayout then works out slot size, cycle length and limits together.
 */
#include "myComponent/CircularScrollView.h"

#include "myComponent/CircularAdapter.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

using namespace engine;

namespace {
const char* kTag = "CircularScrollView";
const char* kDecelerateKey = "CircularScrollView.decelerate";
const char* kAdjustKey = "CircularScrollView.adjust";
const char* kAutoScrollKey = "CircularScrollView.autoScroll";
// Finger travel (design units) after which a press no longer clicks.
constexpr float kPressTravel = 10.f;
// Inertia: the last drag step shrinks by this factor every frame; it stops at 1 unit.
constexpr float kDeceleration = 0.9f;
constexpr float kStopSpeed = 1.f;
// Snap: units a frame while the gap is wider.
constexpr float kSnapStep = 3.f;
} // namespace

CircularScrollView* CircularScrollView::create(const Size& viewSize)
{
    auto* view = new (std::nothrow) CircularScrollView();
    return autoreleaseOrDelete(view, view && view->initWithSize(viewSize));
}

// The adapter can outlive the carousel if someone else retains it, so its back pointer is cleared
// before the reference is given up.
CircularScrollView::~CircularScrollView()
{
    if (_adapter) {
        _adapter->detachCarousel(this);
        _adapter->release();
    }
}

bool CircularScrollView::initWithSize(const Size& viewSize)
{
    if (!LayerColor::initWithColor(Color4B(150, 0, 0, 0))) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setViewSize(viewSize);
    setTouchEnable(true);
    return true;
}

void CircularScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    setContentSize(size);
    _layoutDirty = true;
}

void CircularScrollView::setItemSpacing(float spacing)
{
    _itemSpacing = spacing;
    _layoutDirty = true;
}

// The flag makes 0 a usable focus; without it, 0 could not be told from "not set".
void CircularScrollView::setFocusX(float x)
{
    _focusX = x;
    _focusXSet = true;
}

float CircularScrollView::getFocusX() const
{
    return _focusXSet ? _focusX : _slotSize.width * 0.5f;
}

void CircularScrollView::addItem(Node* node)
{
    if (!node || _items.contains(node)) return;
    addChild(node);
    _items.pushBack(node);
    _layoutDirty = true;
}

void CircularScrollView::addItem(const Vector<Node*>& nodes)
{
    for (Node* node : nodes) addItem(node);
}

// The pressed, target and focused pointers are not retained, so they are cleared before the node
// leaves; otherwise a later touch or scroll step could use a node that is gone.
void CircularScrollView::removeItem(Node* node)
{
    if (!node || !_items.contains(node)) return;
    if (node == _pressedItem) _pressedItem = nullptr;
    if (node == _targetItem) _targetItem = nullptr;
    if (node == _focusedItem) _focusedItem = nullptr;
    node->removeFromParent();
    _items.eraseObject(node);
    _layoutDirty = true;
}

void CircularScrollView::setAdapter(CircularAdapter* adapter)
{
    if (adapter == _adapter) return;
    // The new adapter is retained before the old one is let go, and the old one forgets this
    // carousel first, so it can no longer add or remove items here.
    if (adapter) adapter->retain();
    if (_adapter) {
        _adapter->detachCarousel(this);
        _adapter->release();
    }
    _adapter = adapter;
}

// Any earlier listener is removed first, so enabling twice still leaves one listener and a touch
// is not handled twice.
void CircularScrollView::setTouchEnable(bool enabled)
{
    EventDispatcher* dispatcher = getEventDispatcher();
    if (_touchListener) {
        if (dispatcher) dispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (!enabled || !dispatcher) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancelled touch is no tap: it ends without a click or a coast.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void CircularScrollView::cleanup()
{
    LayerColor::cleanup();
    // Node::cleanup dropped the listener from the dispatcher.
    _touchListener = nullptr;
}

// Two opposite corners are converted, and the minimum and absolute difference keep the size
// positive even when a parent mirrors the carousel.
Rect CircularScrollView::getViewRect() const
{
    const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    const Vec2 corner = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
    return Rect(std::min(origin.x, corner.x), std::min(origin.y, corner.y), std::abs(corner.x - origin.x),
                std::abs(corner.y - origin.y));
}

// --- Layout and movement --------------------------------------------------------------------

void CircularScrollView::layoutIfNeeded()
{
    if (_layoutDirty) doLayout();
}

// All slots share the width of the widest item plus spacing. With four items, the widest 120, and
// spacing 10, a slot is 130 and the cycle 520. The centres are 65, 195 and 325, with the last item
// at -65. The limits become -65 - 130 = -195 and 325 + 130 = 455, so an item goes one slot past
// either end of the row before it wraps.
void CircularScrollView::doLayout()
{
    _layoutDirty = false;
    for (Node* item : _items) {
        const Size& size = item->getContentSize();
        _slotSize.width = std::max(_slotSize.width, size.width + _itemSpacing);
        _slotSize.height = std::max(_slotSize.height, size.height);
    }
    const size_t count = _items.size();
    _cycleLength = _slotSize.width * float(count);
    _viewSize.width = std::max(_viewSize.width, _slotSize.width);
    _viewSize.height = std::max(_viewSize.height, _slotSize.height);
    setContentSize(_viewSize);
    const float w = _slotSize.width;
    const float y = _viewSize.height * 0.5f;
    if (count < 2) {
        // Nothing to wrap with: a lone item sits in the first slot and never wraps.
        if (count == 1) _items.at(0)->setPosition(Vec2(w * 0.5f, y));
        // Limits no position can pass switch wrapping off in moveItems without a special case
        // there.
        _lowerLimit = -std::numeric_limits<float>::max();
        _upperLimit = std::numeric_limits<float>::max();
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i) _items.at(i)->setPosition(Vec2(w * 0.5f + w * float(i), y));
    _items.at(count - 1)->setPosition(Vec2(-w * 0.5f, y));
    _lowerLimit = _items.at(count - 1)->getPositionX() - w;
    _upperLimit = _items.at(count - 2)->getPositionX() + w;
}

// Layout comes first, because a pending layout would later overwrite the shifted positions. With
// limits -195 and 455 and a cycle of 520, an item at 450 moved by 10 reaches 460 and wraps to -60.
// Each item wraps at most once per call, which is enough while the delta is shorter than a cycle.
void CircularScrollView::moveItems(const Vec2& delta)
{
    layoutIfNeeded();
    for (Node* item : _items) {
        Vec2 p = item->getPosition() + delta;
        if (p.x > _upperLimit) {
            p.x -= _cycleLength;
        } else if (p.x < _lowerLimit) {
            p.x += _cycleLength;
        }
        item->setPosition(p);
    }
    if (_moveCallback) _moveCallback();
}

// The velocity is the last drag step in units per frame, and dt is ignored. A step of 10 gives
// moves of 9, 8.1, 7.29 and so on, and falls to 1 or less on the 22nd call. The snap is started
// only then, so the two do not pull against each other after a release.
void CircularScrollView::decelerateScrolling(float)
{
    _velocity = _velocity * kDeceleration;
    moveItems(_velocity);
    if (std::abs(_velocity.x) <= kStopSpeed && std::abs(_velocity.y) <= kStopSpeed) {
        unschedule(kDecelerateKey);
        if (_snapOn) schedule([this](float dt) { autoAdjustPosition(dt); }, kAdjustKey);
    }
}

// Finds the item whose centre lies within half a slot of the focus and records it as the focused
// item. With a slot of 130 and the focus at 65, an item at 20 gives a delta of 45. If two items
// are exactly half a slot away, the later one in the list wins. If none is in reach, the delta is
// zero and the focused item stays as it was.
Vec2 CircularScrollView::countAdjustDelta()
{
    Vec2 delta;
    const float focus = getFocusX();
    for (Node* item : _items) {
        if (std::abs(item->getPositionX() - focus) <= _slotSize.width * 0.5f) {
            delta = Vec2(focus - item->getPositionX(), 0.f);
            _focusedItem = item;
        }
    }
    return delta;
}

// The gap is measured again on each call, since the previous step changed it. A gap of 10 closes
// as 3, 3, 3 and 1; the last move uses the exact rest, so the item lands on the focus without
// swinging around it.
void CircularScrollView::autoAdjustPosition(float)
{
    _snapDelta = countAdjustDelta();
    if (std::abs(_snapDelta.x) > kSnapStep) {
        moveItems(Vec2(_snapDelta.x > 0.f ? kSnapStep : -kSnapStep, 0.f));
    } else {
        moveItems(_snapDelta);
        unschedule(kAdjustKey);
    }
}

void CircularScrollView::scrollToItem(float index, float duration)
{
    // The whole part names the item, so the range test is on it (0.5 names no item).
    const float whole = std::floor(index);
    // On an empty carousel both scrollToFirst and scrollToLast end here, as neither 1 nor 0 names
    // an item.
    if (whole < 1.f || whole > float(_items.size())) {
        LOGW(kTag, "CircularScrollView : %s : index is out of range", "scrollToItem");
        return;
    }
    // Items added since the last draw have no slot position yet, so the distance would be wrong
    // without this.
    layoutIfNeeded();
    _targetItem = _items.at(size_t(whole) - 1);
    _remaining = getFocusX() - _targetItem->getPositionX();
    // A gap of 300 units and a duration of 2 seconds give 150 units per second. The sign follows
    // the gap, so a negative speed moves the row left.
    _speed = duration > 0.f ? _remaining / duration : 0.f;
    if (duration <= 0.f) {
        // No time: the item lands at once.
        moveItems(Vec2(_remaining, 0.f));
        _targetItem = nullptr;
        return;
    }
    schedule([this](float dt) { autoScroll(dt); }, kAutoScrollKey);
}

void CircularScrollView::autoScroll(float dt)
{
    // A new touch clears the target, and so does removing that item; the scheduled scroll notices
    // it here and stops itself.
    if (!_targetItem || !_items.contains(_targetItem)) {
        _targetItem = nullptr;
        unschedule(kAutoScrollKey);
        return;
    }
    _remaining = getFocusX() - _targetItem->getPositionX();
    const float step = _speed * dt;
    // A step that would overshoot is cut to what is left: with 2 units to go and a step of 2.5,
    // the row moves 2 and the scroll ends.
    if (std::abs(step) <= std::abs(_remaining)) {
        moveItems(Vec2(step, 0.f));
    } else {
        moveItems(Vec2(_remaining, 0.f));
        _targetItem = nullptr;
        unschedule(kAutoScrollKey);
    }
}

// --- Touch ----------------------------------------------------------------------------------

Node* CircularScrollView::pressedItem() const
{
    return _pressedItem && _items.contains(_pressedItem) ? _pressedItem : nullptr;
}

bool CircularScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isVisible() || !getViewRect().containsPoint(touch->getLocation())) return false;
    // The hit test below reads item positions, so they have to be up to date first.
    layoutIfNeeded();
    _leftView = false;
    _velocity = Vec2::ZERO;
    _snapDelta = Vec2::ZERO;
    _targetItem = nullptr;
    _remaining = 0.f;
    _pressedItem = nullptr;
    for (Node* item : _items) {
        const Rect rect(item->convertToWorldSpace(Vec2::ZERO), item->getContentSize());
        if (rect.containsPoint(touch->getLocation())) {
            _pressedItem = item;
            // Where items overlap, the first in list order takes the press.
            break;
        }
    }
    _movedDistance = 0.f;
    if (_adapter && _pressedItem) _adapter->itemDown(_pressedItem);
    return true;
}

void CircularScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!_leftView && getViewRect().containsPoint(touch->getLocation())) {
        handleMoveLogic(touch);
    } else {
        // Once the finger has left the view, the row stops following it until the next touch
        // begins, even if the finger comes back.
        _leftView = true;
    }
    if (_movedDistance <= kPressTravel) {
        // Step lengths are summed, not the distance from the start: 6 units out and 6 back make
        // 12, which is past the limit of 10 and rules out a click.
        _movedDistance += touch->getDelta().length();
        if (_movedDistance > kPressTravel) {
            // A drag, not a tap: the press (if any) ends without a click.
            if (_adapter && pressedItem()) _adapter->itemCancel(pressedItem());
            _pressedItem = nullptr;
        }
    }
}

void CircularScrollView::handleMoveLogic(Touch* touch)
{
    // The step is kept because the coast after release starts from it.
    _velocity = Vec2(touch->getDelta().x, 0.f);
    moveItems(_velocity);
}

void CircularScrollView::onTouchEnded(Touch* touch, Event*)
{
    _movedDistance = 0.f;
    handleReleaseLogic(touch);
    // A press survives to this point only if the travel stayed within the limit, so this branch
    // handles taps alone.
    if (Node* item = pressedItem()) {
        _pressedItem = nullptr;
        if (_adapter) _adapter->itemUp(item);
        if (_onItemClick) _onItemClick(this, long(_items.getIndex(item)) + 1);
    }
    // A finger that left the view gets no coast; the row goes straight to the snap if that is on.
    // Otherwise the coast starts the snap itself when it ends.
    if (_inertiaOn && !_leftView) {
        schedule([this](float dt) { decelerateScrolling(dt); }, kDecelerateKey);
    } else if (_snapOn) {
        schedule([this](float dt) { autoAdjustPosition(dt); }, kAdjustKey);
    }
}

void CircularScrollView::onTouchCancelled(Touch*, Event*)
{
    _movedDistance = 0.f;
    if (Node* item = pressedItem()) {
        if (_adapter) _adapter->itemCancel(item);
    }
    _pressedItem = nullptr;
}

// --- Drawing --------------------------------------------------------------------------------

void CircularScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // Layout can widen the view, so it has to run before the clipping rectangle is read.
    layoutIfNeeded();
    if (!renderer) {
        LayerColor::visit(renderer, parentTransform, parentFlags);
        return;
    }
    renderer->pushScissor(_globalZOrder, getViewRect());
    LayerColor::visit(renderer, parentTransform, parentFlags);
    // Matches the push above with the same z order; without it the clipping would carry on past
    // this node's drawing.
    renderer->popScissor(_globalZOrder);
}
