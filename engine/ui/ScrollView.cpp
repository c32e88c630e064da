/*
 * Scrolls content by moving an inner container inside a clipped view. Child calls are passed on to
 * that container, and its position is the scroll offset: 0 shows the left and bottom ends,
 * minOffset() the right and top ones. Touches, whether on the view or reported through
 * interceptTouchEvent(), go through handlePress(), handleMove() and handleRelease(). A release may
 * start a glide or a return to the nearest end. Both run in step() under one schedule key, and
 * stopAutoScroll() ends either, so only one is active at a time.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Create.h"
#include "engine/event/Touch.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::ui {

namespace {
constexpr const char* kStepKey = "ui.ScrollView.step";
constexpr float kDragThreshold = 7.f;
constexpr float kDeceleration = 0.92f;  // per 1/60 s
constexpr float kStopSpeed = 0.5f;
constexpr float kBounceBackTime = 0.2f;
} // namespace

ScrollView* ScrollView::create()
{
    auto* view = new (std::nothrow) ScrollView();
    return autoreleaseOrDelete(view, view && view->init());
}

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    // Calls Node's version directly, so the container becomes a child of the view itself without
    // passing through the redirecting addChild() below.
    Node::addChild(_inner, 1, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- Children go into the inner container ---------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    // Only the container, or a child added before the container exists, is attached to the view
    // itself.
    if (!_inner || child == _inner) {
        Layout::addChild(child, localZOrder, tag);
        return;
    }
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!_inner || child == _inner) {
        Layout::addChild(child, localZOrder, name);
        return;
    }
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_inner) _inner->removeAllChildrenWithCleanup(cleanup);
}

// Gives the container's children, so callers see what they added and not the container.
const Vector<Node*>& ScrollView::getChildren() const
{
    return _inner ? _inner->getChildren() : Layout::getChildren();
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return _inner ? _inner->getChildByName(name) : nullptr;
}

Node* ScrollView::getChildByTag(int tag) const
{
    return _inner ? _inner->getChildByTag(tag) : nullptr;
}

// --- Inner container ------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size)
{
    if (!_inner) return;
    // The container is never smaller than the view in either direction, which keeps the offset
    // range valid.
    Size s(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    // Keep the content's top edge where it was, as the list reads from the top.
    const float oldTop = _inner->getPositionY() + _inner->getContentSize().height;
    // The size must be set before clampOffset(), which reads it. In a view 300 high, a container
    // 1000 high at y -700 has its top at 300; grown to 1200, it moves to 300 - 1200 = -900 and the
    // top stays put.
    _inner->setContentSize(s);
    _inner->setPosition(clampOffset(Vec2(_inner->getPositionX(), oldTop - s.height)));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return _inner ? _inner->getContentSize() : Size::ZERO;
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    if (_inner) _inner->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const
{
    return _inner ? _inner->getPosition() : Vec2::ZERO;
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    if (!_inner) return;
    const Size inner = _inner->getContentSize();
    // Only a view that has outgrown the container needs this; the call raises the container to the
    // view's size.
    if (inner.width < _contentSize.width || inner.height < _contentSize.height) {
        setInnerContainerSize(inner);
    }
}

// The lowest offset on each axis. A view 300 high with content 1000 high gives -700, and the valid
// range is -700 to 0. Content that just fits gives 0 and cannot scroll.
Vec2 ScrollView::minOffset() const
{
    const Size inner = getInnerContainerSize();
    return Vec2(std::min(0.f, _contentSize.width - inner.width),
                std::min(0.f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampOffset(const Vec2& p) const
{
    const Vec2 lo = minOffset();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

// --- Scrolling to the ends ------------------------------------------------------------------

void ScrollView::scrollToTop(float time, bool attenuated)
{
    // The y axis points up, so the top of the content shows when the container is at its lowest.
    startAutoScroll(Vec2(getInnerContainerPosition().x, minOffset().y), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0.f), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    startAutoScroll(Vec2(0.f, getInnerContainerPosition().y), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    startAutoScroll(Vec2(minOffset().x, getInnerContainerPosition().y), time, attenuated);
}

// Replaces any movement under way. A time of zero or less jumps straight to the target, which also
// keeps step() from dividing by zero.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated)
{
    stopAutoScroll();
    if (time <= 0.f) {
        setInnerContainerPosition(target);
        return;
    }
    _autoScrolling = true;
    _attenuated = attenuated;
    _autoFrom = getInnerContainerPosition();
    _autoTo = target;
    _autoTime = time;
    _autoElapsed = 0.f;
    schedule([this](float dt) { step(dt); }, kStepKey);
}

void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    _inertia = false;
    unschedule(kStepKey);
}

void ScrollView::step(float dt)
{
    if (_autoScrolling) {
        _autoElapsed += dt;
        float t = std::min(1.f, _autoElapsed / _autoTime);
        // The attenuated curve starts fast and slows down: halfway through the time, 1 - 0.5 * 0.5
        // * 0.5 = 0.875 of the way is done.
        float eased = _attenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
        setInnerContainerPosition(Vec2::lerp(_autoFrom, _autoTo, eased));
        if (t >= 1.f) stopAutoScroll();
        return;
    }
    if (_inertia) {
        // Speed is counted per 1/60 s, so a slower frame rate gives nearly the same glide: a dt of
        // 1/30 s is 2 frames, and the speed is multiplied by 0.92 twice, to about 0.85.
        const float frames = dt * 60.f;
        Vec2 p = getInnerContainerPosition() + _velocity * frames;
        _velocity *= std::pow(kDeceleration, frames);
        const Vec2 clamped = clampOffset(p);
        const bool outside = !p.fuzzyEquals(clamped, 0.01f);
        if (outside && !_bounceEnabled) p = clamped;
        setInnerContainerPosition(p);
        // The glide ends when it is slow or has passed an end. With bounce on, the content was
        // allowed past the end and now returns to it; otherwise it was already put back at the end
        // above.
        if (_velocity.length() < kStopSpeed || outside) {
            stopAutoScroll();
            if (outside && _bounceEnabled) startAutoScroll(clamped, kBounceBackTime, true);
        }
        return;
    }
    unschedule(kStepKey);
}

// --- Touches --------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // When the widget refuses the touch, _pressed stays unset, and handleMove() ignores what
    // follows.
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    handleRelease();
}

// Feeds a touch that belongs to another widget into the same handlers, so a drag that begins on a
// button can scroll. Once the drag starts, the sender loses its highlight.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::BEGAN:
        handlePress(touch);
        break;
    case TouchEventType::MOVED:
        handleMove(touch);
        if (_dragging && sender != this) sender->setHighlighted(false);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleRelease();
        break;
    }
}

void ScrollView::handlePress(Touch*)
{
    // A press catches moving content at once. If that happens beyond an end, handleRelease()
    // starts the return again.
    stopAutoScroll();
    _pressed = true;
    _dragging = false;
    _velocity = Vec2::ZERO;
}

void ScrollView::handleMove(Touch* touch)
{
    if (!_pressed || _direction == Direction::NONE) return;
    // Points are converted to the view's own space, so the distances are in the same units as the
    // container's position.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 delta = now - convertToNodeSpace(touch->getPreviousLocation());
    if (!_dragging) {
        const Vec2 travel = now - convertToNodeSpace(touch->getStartLocation());
        // Small movements count as a tap and do not scroll. On reaching 7 units, the first step
        // uses the whole travel since the press, so the content catches up with the finger.
        if (travel.length() < kDragThreshold) return;
        _dragging = true;
        delta = travel;
    }
    if (_direction == Direction::VERTICAL) delta.x = 0.f;
    if (_direction == Direction::HORIZONTAL) delta.y = 0.f;
    Vec2 p = getInnerContainerPosition() + delta;
    const Vec2 clamped = clampOffset(p);
    // Past an end the content follows the finger at half speed, or not at all without bounce.
    if (!_bounceEnabled) {
        p = clamped;
    } else if (!p.fuzzyEquals(clamped, 0.01f)) {
        // At offset 0, an upward move of 10 would lead to 10, past the end, so only 5 is applied.
        p = getInnerContainerPosition() + delta * 0.5f;
    }
    // Stored before any halving or clamping, as the speed with which a glide would start.
    _velocity = delta;
    setInnerContainerPosition(p);
}

void ScrollView::handleRelease()
{
    // A release without a press does nothing. Otherwise content beyond an end goes back first,
    // whatever its speed; a glide starts only from within the range, after a real drag that was
    // still moving fast enough.
    if (!_pressed) return;
    _pressed = false;
    const bool dragged = _dragging;
    _dragging = false;
    const Vec2 p = getInnerContainerPosition();
    const Vec2 clamped = clampOffset(p);
    if (!p.fuzzyEquals(clamped, 0.01f)) {
        startAutoScroll(clamped, kBounceBackTime, true);
    } else if (dragged && _inertiaEnabled && _velocity.length() >= kStopSpeed) {
        _inertia = true;
        schedule([this](float dt) { step(dt); }, kStepKey);
    }
}

} // namespace engine::ui
