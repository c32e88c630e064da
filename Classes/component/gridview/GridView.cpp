/*
 * Moves a container layer of item cells along one axis inside a fixed view, by finger, by inertia
 * and by timed scrolls. A touch runs from touchBegin through touchMove to touchEnd or touchCancel;
 * a release springs the container back if needed, and a lifted finger may also leave it coasting.
 * Requested scrolls wait in update, which also steps the running auto-scroll. Drags, coasting and
 * auto-scrolls share moveContainer, and the bounds are container positions on the scroll axis. New
 * cells, margins and spaces only mark the layout dirty; it is redone at the next draw or when a
 * requested scroll or getMaxOffset needs it.
 */
#include "component/gridview/GridView.h"

#include "component/gridview/Adapter.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace engine;

namespace {
const char* kTag = "GridView";
// Names the scheduled coasting callback, so that decelerateScrolling can unschedule exactly what
// touchEnd scheduled.
const char* kDecelerateKey = "GridView.decelerate";
// Finger travel (design units) after which a press no longer clicks.
constexpr float kPressTravel = 10.f;
// Inertia: the last drag step shrinks by this factor every frame; it stops at 1 unit.
constexpr float kDeceleration = 0.9f;
// Compared with each component of the last step: a step of 10 units shrinks to about 0.98 on the
// 22nd frame and the coasting ends there.
constexpr float kStopSpeed = 1.f;
// Seconds a bounce back to the nearest bound (or a page snap) takes.
constexpr float kAdjustDuration = 0.3f;
} // namespace

GridView* GridView::create(const Size& viewSize)
{
    auto* grid = new (std::nothrow) GridView();
    // The nothrow new may give null, and the && then skips initWithSize.
    return autoreleaseOrDelete(grid, grid && grid->initWithSize(viewSize));
}

GridView::~GridView()
{
    if (_adapter) {
        // An adapter someone else still holds must not reach this grid any more.
        _adapter->detachGrid(this);
        _adapter->release();
    }
}

bool GridView::initWithSize(const Size& viewSize)
{
    if (!Layer::init()) return false;
    _viewSize = viewSize;
    // Laid out at the first draw (or query) even when no cell ever comes, so the bounds are
    // those of an empty grid rather than unset.
    _layoutDirty = true;
    setContentSize(viewSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    _container = Layer::create();
    _container->setContentSize(viewSize);
    _container->setIgnoreAnchorPointForPosition(false);
    // Pinned by its top left corner to the top left of the view: when the layout enlarges the
    // content, it grows to the right and downwards and the start of the grid stays where it was.
    _container->setAnchorPoint(Vec2(0.f, 1.f));
    _container->setPosition(Vec2(0.f, viewSize.height));
    addChild(_container, 1);
    setTouchEnabled(true);
    // update starts the requested scrolls and steps the auto-scrolls; unscheduled, a request would
    // stay pending.
    scheduleUpdate();
    return true;
}

// Only the count across the scroll axis is given here; countRowAndCol derives the other from the
// number of cells. Keeping n at 1 or more matters because that count is its divisor.
void GridView::setDirection(Direction direction, int n)
{
    if (n < 1) {
        LOGW(kTag, "GridView: %d rows or columns asked; using 1", n);
        n = 1;
    }
    if (direction == HORIZONTAL) {
        _rows = n;
        // One page is the view's length along the scroll axis in whole units. Until setDirection
        // has run it is 0, and getAdjustDistance then leaves the container where it is.
        _pageSize = int(_viewSize.width);
    } else {
        _cols = n;
        _pageSize = int(_viewSize.height);
    }
    _direction = direction;
}

void GridView::setAdapter(Adapter* adapter)
{
    if (adapter == _adapter) return;
    // Retained before the old adapter is released, in case that release would drop the last other
    // reference to the new one.
    if (adapter) adapter->retain();
    if (_adapter) {
        _adapter->detachGrid(this);
        _adapter->release();
    }
    _adapter = adapter;
}

// The margin and space setters just mark the layout, so a run of them costs one layout at the next
// draw.
void GridView::setMarginTop(float margin) { _marginTop = margin; _layoutDirty = true; }
void GridView::setMarginLeft(float margin) { _marginLeft = margin; _layoutDirty = true; }
void GridView::setMarginRight(float margin) { _marginRight = margin; _layoutDirty = true; }
void GridView::setMarginBottom(float margin) { _marginBottom = margin; _layoutDirty = true; }
void GridView::setHSpace(float space) { _hSpace = space; _layoutDirty = true; }
void GridView::setVSpace(float space) { _vSpace = space; _layoutDirty = true; }

// --- Cells ----------------------------------------------------------------------------------

void GridView::addGridChild(Node* node)
{
    if (!node || _cells.contains(node)) return;
    _cells.pushBack(node);
    _container->addChild(node);
    _layoutDirty = true;
}

void GridView::addGridChildren(const Vector<Node*>& nodes)
{
    for (Node* node : nodes) addGridChild(node);
}

void GridView::removeItem(Node* node)
{
    if (!node || !_cells.contains(node)) return;
    // The pressed cell is a plain pointer, so it is forgotten before the node can go away.
    if (node == _pressedCell) _pressedCell = nullptr;
    node->removeFromParent();
    // The last use of node: dropping it from the cells may release it.
    _cells.eraseObject(node);
    _layoutDirty = true;
}

Node* GridView::getItemNode(long index) const
{
    if (index < 1 || index > long(_cells.size())) return nullptr;
    return _cells.at(size_t(index - 1));
}

void GridView::refresh()
{
    _layoutDirty = true;
    if (_adapter) _adapter->refresh();
}

Node* GridView::pressedCell() const
{
    // The stored pointer is only compared with the cells until it is found there, so a cell that
    // has gone is not dereferenced.
    return _pressedCell && _cells.contains(_pressedCell) ? _pressedCell : nullptr;
}

// --- Offsets --------------------------------------------------------------------------------

void GridView::setContentOffset(float offset)
{
    if (_direction == HORIZONTAL) {
        _container->setPosition(Vec2(offset, _viewSize.height));
    } else if (_direction == VERTICAL) {
        _container->setPosition(Vec2(0.f, _viewSize.height + offset));
    }
}

float GridView::getContentOffset() const
{
    if (_direction == HORIZONTAL) return _container->getPositionX();
    if (_direction == VERTICAL) return _container->getPositionY() - _viewSize.height;
    return 0.f;
}

float GridView::getMaxOffset()
{
    // The bounds come from the layout; a screen may ask before the first draw.
    if (_layoutDirty) doLayout();
    if (_direction == HORIZONTAL) return _lowerBound;
    return _upperBound - _viewSize.height;
}

// The raw container coordinate that the bounds are compared with. For a vertical grid it is the
// content offset plus the view height: in a view 300 high, offset 0 is position 300.
float GridView::axisPosition() const
{
    return _direction == HORIZONTAL ? _container->getPositionX() : _container->getPositionY();
}

Vec2 GridView::onAxis(const Vec2& v) const
{
    return _direction == HORIZONTAL ? Vec2(v.x, 0.f) : Vec2(0.f, v.y);
}

void GridView::moveContainer(const Vec2& delta)
{
    // Holds back drags, coasting and auto-scrolls alike. Nothing is clamped here, which is what
    // lets a pull go past an end before the spring back.
    if (!_movable) return;
    _container->setPosition(_container->getPosition() + onAxis(delta));
}

bool GridView::isOutOfOffset() const
{
    const float p = axisPosition();
    return p < _lowerBound || p > _upperBound;
}

// --- Requested and automatic scrolls ----------------------------------------------------------

void GridView::scrollToLeftAndTop(float duration, bool jump)
{
    _requestDuration = duration;
    _requestJump = jump;
    _requestTarget = 0;
    _scrollRequestPending = true;
}

void GridView::scrollToRightAndBottom(float duration, bool jump)
{
    _requestDuration = duration;
    _requestJump = jump;
    _requestTarget = 1;
    _scrollRequestPending = true;
}

// Turns the recorded request into a distance from the present position. With a view 300 high,
// content 1000 high and the container at y 700, the start is 300 - 700 = -400 away and the end
// 1000 - 700 = 300.
void GridView::scrollContentOffset()
{
    if (_layoutDirty) doLayout();
    const Size content = _container->getContentSize();
    float remaining = 0.f;
    if (_requestTarget == 0) {
        // A jump first leaps to the opposite end, so that the scroll then travels the whole
        // content.
        if (_requestJump) setContentOffset(getMaxOffset());
        const Vec2 q = _container->getPosition();
        // The clamp to 0 keeps a container already at or past the start from being sent the wrong
        // way.
        remaining = _direction == HORIZONTAL ? std::max(0.f, -q.x) : std::min(0.f, _viewSize.height - q.y);
    } else {
        if (_requestJump) setContentOffset(0.f);
        const Vec2 q = _container->getPosition();
        remaining = _direction == HORIZONTAL ? std::min(0.f, (_viewSize.width - content.width) - q.x)
                                             : std::max(0.f, content.height - q.y);
    }
    startAutoScroll(remaining, _requestDuration);
}

void GridView::startAutoScroll(float distance, float duration)
{
    // Written as a negation so that a NaN duration also lands at once.
    if (!(duration > 0.f)) {
        // No time to travel: land at once rather than divide by zero.
        _autoScrolling = false;
        scrollCallback(AUTO_SCROLL_START);
        moveContainer(onAxis(Vec2(distance, distance)));
        scrollCallback(AUTO_SCROLL_END);
        return;
    }
    _autoScrollDistance = distance;
    // The landing place is fixed at the start; the last step in autoScroll is measured against it.
    _autoScrollTarget = axisPosition() + distance;
    _autoScrollSpeed = distance / duration;
    _autoScrolling = true;
}

void GridView::autoScroll(float dt)
{
    if (_autoScrollFirstStep) {
        _autoScrollFirstStep = false;
        scrollCallback(AUTO_SCROLL_START);
    }
    float step = _autoScrollSpeed * dt;
    _autoScrollDistance -= step;
    // Ended once the distance left reaches 0 or changes sign, in either direction. A distance of 0
    // gives a step of 0 and ends on its first frame, with both the start and the end reported.
    // Going 30 units in 0.3 s with frames of 0.125 s takes steps of 12.5, 12.5 and then the
    // remaining 5.
    const bool ended = (step > 0.f && _autoScrollDistance <= 0.f) || (step <= 0.f && _autoScrollDistance >= 0.f);
    if (ended) {
        _autoScrolling = false;
        _autoScrollFirstStep = true;
        // What was left before this frame, taken from the target so no rounding remains.
        step = _autoScrollTarget - axisPosition();
    }
    moveContainer(onAxis(Vec2(step, step)));
    scrollCallback(ended ? AUTO_SCROLL_END : AUTO_SCROLL);
}

void GridView::update(float dt)
{
    if (_scrollRequestPending) {
        if (_framesWaited > 1) {
            _scrollRequestPending = false;
            // The increment below turns this into 1, which is why a later request waits one frame
            // less than the first.
            _framesWaited = 0;
            scrollContentOffset();
        }
        ++_framesWaited;
    }
    // Checked after the request, so a scroll started above takes its first step in the same frame.
    if (_autoScrolling) autoScroll(dt);
}

void GridView::decelerateScrolling(float)
{
    _scrollVelocity = _scrollVelocity * kDeceleration;
    moveContainer(_scrollVelocity);
    // Tested after the move, so the step that falls to the limit or crosses a bound is still
    // taken; countAdjustDistance then springs back or snaps.
    if ((std::fabs(_scrollVelocity.x) <= kStopSpeed && std::fabs(_scrollVelocity.y) <= kStopSpeed) ||
        isOutOfOffset()) {
        unschedule(kDecelerateKey);
        countAdjustDistance();
    }
}

void GridView::countAdjustDistance()
{
    const float p = axisPosition();
    if (p < _lowerBound || p > _upperBound) {
        // A bound goes before a page snap. With bounds 300 and 1000, a container at 1040 gets -40
        // and one at 280 gets 20.
        startAutoScroll(p < _lowerBound ? _lowerBound - p : _upperBound - p, kAdjustDuration);
    } else if (_pageSnap) {
        startAutoScroll(getAdjustDistance(), kAdjustDuration);
    }
}

// The signed distance to the nearest whole page, counted from where the container stood at touch
// down. With pages of 400, a move of -150 gives 150 and returns; a move of -250 gives -150 and
// goes on to -400. Exactly half a page goes on.
float GridView::getAdjustDistance() const
{
    if (_pageSize <= 0) return 0.f;
    const float start = _direction == HORIZONTAL ? _touchDownPosition.x : _touchDownPosition.y;
    const int d = int(axisPosition() - start);
    const int r = std::abs(d) % _pageSize;
    if (r == 0) return 0.f;
    const int sign = d < 0 ? -1 : 1;
    if (r < _pageSize / 2) return float(-sign * r);
    return float(sign * (_pageSize - r));
}

void GridView::scrollCallback(ScrollState state)
{
    if (_scrollListener) _scrollListener(state, getContentOffset());
}

// --- Touches --------------------------------------------------------------------------------

void GridView::setTouchEnabled(bool enabled)
{
    EventDispatcher* dispatcher = getEventDispatcher();
    // Any earlier listener goes first, so enabling twice does not leave two of them registered.
    if (_touchListener) {
        if (dispatcher) dispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (!enabled || !dispatcher) return;
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch that touchBegin accepts is kept from the listeners behind the grid.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegin(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMove(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnd(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancel(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void GridView::cleanup()
{
    Layer::cleanup();
    // Node::cleanup dropped the listener from the dispatcher.
    _touchListener = nullptr;
}

Rect GridView::getViewRect() const
{
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float sx = 1.f, sy = 1.f;
    for (const Node* node = this; node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    // Under a negative scale the local origin is the right edge on screen. Width 200, scale -1 and
    // origin 500 give a rectangle that starts at 300 and is 200 wide; the height is treated the
    // same way.
    if (sx < 0.f) {
        origin.x += _viewSize.width * sx;
        sx = -sx;
    }
    if (sy < 0.f) {
        origin.y += _viewSize.height * sy;
        sy = -sy;
    }
    return Rect(origin.x, origin.y, _viewSize.width * sx, _viewSize.height * sy);
}

Node* GridView::getTouchNode(Touch* touch) const
{
    if (!touch) return nullptr;
    for (Node* cell : _cells) {
        const Rect rect(cell->convertToWorldSpace(Vec2::ZERO), cell->getContentSize());
        if (rect.containsPoint(touch->getLocation())) return cell;
    }
    return nullptr;
}

bool GridView::touchBegin(Touch* touch, Event*)
{
    // Returning false leaves the touch to other listeners; a touch inside the view is taken even
    // between cells, so that the grid can be dragged there.
    if (!isVisible() || !getViewRect().containsPoint(touch->getLocation())) return false;
    // A finger stops a running auto-scroll without an AUTO_SCROLL_END. The flag below is set again
    // so that the next scroll reports its start.
    _autoScrolling = false;
    _autoScrollFirstStep = true;
    _pressedCell = getTouchNode(touch);
    _movedDistance = 0.f;
    _scrollVelocity = Vec2::ZERO;
    _touchDownPosition = _container->getPosition();
    if (_adapter && _pressedCell) _adapter->itemDown(_pressedCell);
    return true;
}

void GridView::touchMove(Touch* touch, Event*)
{
    const Vec2 delta = touch->getDelta();
    _scrollVelocity = onAxis(delta);
    if (getViewRect().containsPoint(touch->getLocation())) {
        handleMoveLogic(touch);
    } else {
        // Outside the view the drag counts as released and the container springs back if needed; a
        // finger that comes back in reports DRAG_START again.
        handleReleaseLogic(touch);
    }
    if (_movedDistance <= kPressTravel) {
        // Adds up the path, not the displacement: 6 units right and 6 back make 12 and end the
        // press. Once past the limit this block is skipped, so the adapter gets one cancel at most
        // for a press.
        _movedDistance += delta.length();
        if (_movedDistance > kPressTravel) {
            // A drag, not a tap: the press (if any) ends without a click.
            Node* cell = pressedCell();
            if (_adapter && cell) _adapter->itemCancel(cell);
            _pressedCell = nullptr;
        }
    }
}

void GridView::handleMoveLogic(Touch* touch)
{
    // Moved before the callback, so the listener is given the new offset.
    moveContainer(touch->getDelta());
    if (_dragging) {
        scrollCallback(DRAG);
    } else {
        scrollCallback(DRAG_START);
        _dragging = true;
    }
}

void GridView::handleReleaseLogic(Touch*)
{
    _dragging = false;
    countAdjustDistance();
}

void GridView::touchEnd(Touch* touch, Event*)
{
    // Reported before the spring back or snap begins.
    scrollCallback(RELEASE);
    handleReleaseLogic(touch);
    _movedDistance = 0.f;
    // Still set only if the finger stayed within the press travel and the cell is still in the
    // grid. The adapter hears of the release before the click callback runs.
    if (Node* cell = pressedCell()) {
        if (_adapter) _adapter->itemUp(cell);
        const long index = _cells.getIndex(cell) + 1;
        if (_onItemClick) _onItemClick(this, index);
    }
    // Coasts from the last drag step. After a tap without movement that step is zero, so the first
    // tick ends the coasting.
    if (_inertia) schedule([this](float dt) { decelerateScrolling(dt); }, kDecelerateKey);
}

// Like touchEnd as to the release, but with no click and no coasting; the adapter is told only if
// the press had not already ended as a drag.
void GridView::touchCancel(Touch* touch, Event*)
{
    scrollCallback(RELEASE);
    handleReleaseLogic(touch);
    Node* cell = pressedCell();
    if (_adapter && cell) _adapter->itemCancel(cell);
    _pressedCell = nullptr;
}
