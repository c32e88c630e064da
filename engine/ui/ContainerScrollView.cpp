/*
 * Shows a window of _viewSize onto a container node and scrolls by moving the container's
 * position, called the offset. A touch passes from onTouchBegan through the moves, which shift the
 * offset directly, to onTouchEnded, which starts inertia; inertia that leaves the range ends in a
 * short animation back. The offset changes go through applyOffset, so the delegate hears of
 * dragging, inertia and animation alike. Inertia and animation run as scheduled steps under
 * separate keys, and stopAnimatedContentOffset ends whichever is active before a new movement
 * starts. Children and content size are passed on to the container.
 */
#include "engine/ui/ContainerScrollView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {
constexpr const char* kAnimateKey = "ContainerScrollView.animate";
constexpr const char* kDecelerateKey = "ContainerScrollView.decelerate";
// Per-frame inertia: the drag's last step shrinks by this factor every 1/60 s.
constexpr float kDeceleration = 0.95f;
// In units per 1/60 s: inertia ends once its step is shorter than this.
constexpr float kStopSpeed = 1.f;
// Seconds, for the return into range and for animated setContentOffset calls.
constexpr float kBounceDuration = 0.15f;
// A finger must travel this far (design units) before the touch counts as a drag.
constexpr float kDragThreshold = 7.f;
} // namespace

ContainerScrollView* ContainerScrollView::create()
{
    return create(Size(200.f, 200.f), nullptr);
}

ContainerScrollView* ContainerScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new (std::nothrow) ContainerScrollView();
    return autoreleaseOrDelete(view, view && view->initWithViewSize(viewSize, container));
}

ContainerScrollView::~ContainerScrollView()
{
    // Gives back the reference taken in setContainer.
    if (_container) _container->release();
}

bool ContainerScrollView::init()
{
    return initWithViewSize(Size(200.f, 200.f), nullptr);
}

bool ContainerScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ZERO);
    _viewSize = viewSize;
    setContainer(container ? container : Node::create());
    // A container without a size gets that of the view, so the range is just zero and nothing can
    // scroll until a larger content size is set.
    if (_container && _container->getContentSize() == Size::ZERO) {
        _container->setContentSize(viewSize);
    }
    registerTouchListener();
    return _container != nullptr;
}

void ContainerScrollView::setViewSize(const Size& size)
{
    // The offset is left alone; the new size counts from the next clamp, touch test or clipped
    // draw.
    _viewSize = size;
}

void ContainerScrollView::setContainer(Node* container)
{
    // Null is ignored, so a container once set can be replaced but not taken away.
    if (!container || container == _container) return;
    if (_container) {
        Node::removeChild(_container, true);
        _container->release();
    }
    _container = container;
    // The view holds its own reference besides the one of the child list, so _container stays
    // valid even if the node is detached from the view.
    _container->retain();
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ZERO);
    // Node's addChild is called directly because the container must become a child of the view,
    // not of a container.
    Node::addChild(_container, 0, _container->getTag());
    _container->setPosition(Vec2::ZERO);
}

void ContainerScrollView::setContentSize(const Size& size)
{
    // Layer::init sizes the layer before the container exists.
    if (!_container) {
        Layer::setContentSize(size);
        return;
    }
    _container->setContentSize(size);
}

const Size& ContainerScrollView::getContentSize() const
{
    // This is the scrollable content's size; the visible window is _viewSize.
    return _container ? _container->getContentSize() : Node::getContentSize();
}

void ContainerScrollView::addChild(Node* child, int localZOrder, int tag)
{
    // Other children go into the container, so they scroll with it and are measured in its
    // coordinates.
    if (!_container || child == _container) {
        Node::addChild(child, localZOrder, tag);
        return;
    }
    _container->addChild(child, localZOrder, tag);
}

void ContainerScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!_container || child == _container) {
        Node::addChild(child, localZOrder, name);
        return;
    }
    _container->addChild(child, localZOrder, name);
}

void ContainerScrollView::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
    if (_touchListener) _touchListener->setEnabled(enabled);
    if (!enabled) {
        _dragging = false;
        _touchMoved = false;
        // Forgetting the finger makes its remaining move and end events fail the id test, so a
        // drag under way stops here.
        _touchId = -1;
    }
}

void ContainerScrollView::registerTouchListener()
{
    EventDispatcher* dispatcher = getEventDispatcher();
    // Called from both init and onEnter; the second test keeps the view from listening twice.
    if (!dispatcher || _touchListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    // The screen under the map listens to the same touches for taps on its places.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    listener->setEnabled(_touchEnabled);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void ContainerScrollView::onEnter()
{
    // A view cleaned up and added again listens again.
    registerTouchListener();
    Layer::onEnter();
}

void ContainerScrollView::cleanup()
{
    Layer::cleanup();
    // Node::cleanup dropped the listener from the dispatcher.
    _touchListener = nullptr;
    // Brings both movement flags back to false, so a view added again does not start out as if
    // still moving.
    stopAnimatedContentOffset();
}

// --- Offsets --------------------------------------------------------------------------------

Vec2 ContainerScrollView::maxContainerOffset() const
{
    return Vec2::ZERO;
}

Vec2 ContainerScrollView::minContainerOffset() const
{
    if (!_container) return Vec2::ZERO;
    const Size& size = _container->getContentSize();
    // The offset at which the content's far edge meets the view's. A view 200 wide over content
    // 500 wide at scale 2 gives 200 - 1000 = -800, so x runs from -800 to 0.
    return Vec2(_viewSize.width - size.width * _container->getScaleX(),
                _viewSize.height - size.height * _container->getScaleY());
}

Vec2 ContainerScrollView::clampOffset(const Vec2& offset) const
{
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // Content smaller than the view makes the minimum positive: 200 - 100 = 100, against a maximum
    // of 0. Sorting the two bounds keeps std::clamp valid, as it needs low <= high, and the
    // content may then lie anywhere from 0 to 100.
    return Vec2(std::clamp(offset.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                std::clamp(offset.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)));
}

Vec2 ContainerScrollView::getContentOffset() const
{
    return _container ? _container->getPosition() : Vec2::ZERO;
}

void ContainerScrollView::applyOffset(const Vec2& offset)
{
    if (!_container) return;
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ContainerScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopAnimatedContentOffset();
    // With bouncing on, a direct jump may land outside the range; the animated path clamps its
    // target regardless.
    applyOffset(_bounceable ? offset : clampOffset(offset));
}

void ContainerScrollView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    stopAnimatedContentOffset();
    const Vec2 target = clampOffset(offset);
    // Handled apart because stepAnimation divides by the duration.
    if (duration <= 0.f) {
        applyOffset(target);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = target;
    _animationDuration = duration;
    _animationElapsed = 0.f;
    schedule([this](float dt) { stepAnimation(dt); }, kAnimateKey);
}

void ContainerScrollView::stopAnimatedContentOffset()
{
    if (_animating) {
        _animating = false;
        unschedule(kAnimateKey);
    }
    if (_decelerating) {
        _decelerating = false;
        unschedule(kDecelerateKey);
    }
}

void ContainerScrollView::stepAnimation(float dt)
{
    _animationElapsed += dt;
    const float t = std::min(1.f, _animationElapsed / _animationDuration);
    const Vec2 offset = Vec2::lerp(_animationFrom, _animationTo, t);
    if (t >= 1.f) {
        // The animation is closed before applyOffset calls the delegate, so one that the delegate
        // starts from there is not cancelled by this step.
        _animating = false;
        unschedule(kAnimateKey);
    }
    applyOffset(offset);
}

void ContainerScrollView::stepDeceleration(float dt)
{
    if (_dragging) return;
    const float frames = dt * 60.f;
    // Scaling by elapsed frames keeps the speed independent of the frame rate. From a distance of
    // 10, a step of 1/60 s moves 10 and leaves 9.5; a step of 1/30 s moves 20 and leaves 10 *
    // 0.95^2 = 9.025.
    Vec2 offset = getContentOffset() + _scrollDistance * frames;
    _scrollDistance *= std::pow(kDeceleration, frames);
    const Vec2 clamped = clampOffset(offset);
    // Must be taken before offset may be replaced by the clamped value; the small tolerance hides
    // rounding.
    const bool outside = !offset.fuzzyEquals(clamped, 0.01f);
    // Past an end the content may overshoot a little before it comes back.
    const float overshoot = 60.f;
    if (!_bounceable) offset = clamped;
    // Three ways to end: no bouncing, too slow, or more than 60 past an end. With a range of -800
    // to 0, an offset of -790 and a distance of -30, the steps give -820, -848.5 and about -875.6.
    // The last is over 75 past the end, so inertia stops and the content returns to -800.
    if (!_bounceable || _scrollDistance.length() < kStopSpeed || !offset.fuzzyEquals(clamped, overshoot)) {
        _decelerating = false;
        unschedule(kDecelerateKey);
        applyOffset(offset);
        if (outside && _bounceable) relocateContainer(true);
        return;
    }
    applyOffset(offset);
}

void ContainerScrollView::relocateContainer(bool animated)
{
    const Vec2 target = clampOffset(getContentOffset());
    if (target.fuzzyEquals(getContentOffset(), 0.001f)) return;
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
    } else {
        applyOffset(target);
    }
}

// --- Touches --------------------------------------------------------------------------------

bool ContainerScrollView::isTouchInView(const Touch* touch) const
{
    // Measured against the view's own space and _viewSize, edges included, wherever the content
    // has been scrolled to.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    return p.x >= 0.f && p.y >= 0.f && p.x <= _viewSize.width && p.y <= _viewSize.height;
}

bool ContainerScrollView::onTouchBegan(Touch* touch, Event*)
{
    // -1 means no finger is being followed; a second finger is refused until the first ends or is
    // cancelled.
    if (!_touchEnabled || _touchId != -1) return false;
    // One hidden ancestor is enough to hide the view, so the whole parent chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    if (!isTouchInView(touch)) return false;
    // Putting a finger down catches content that is still gliding.
    stopAnimatedContentOffset();
    _touchId = touch->getID();
    _dragging = false;
    _touchMoved = false;
    _scrollDistance = Vec2::ZERO;
    return true;
}

void ContainerScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (touch->getID() != _touchId || !_container) return;
    // Both points are converted to the view's space, not the container's, so the scrolling itself
    // does not disturb the difference.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = now - before;
    if (!_dragging) {
        const Vec2 travel = now - convertToNodeSpace(touch->getStartLocation());
        if (travel.length() < kDragThreshold) return;
        _dragging = true;
        // The first accepted move includes the distance held back by the threshold, so the content
        // catches up with the finger. After moves of 4 and then 5 in one direction, travel is 9
        // and the content shifts by 9, not 5.
        delta = travel;
    }
    // Stays true after the finger lifts, until the next touch begins or touches are switched off.
    _touchMoved = true;
    switch (_direction) {
    case Direction::HORIZONTAL: delta.y = 0.f; break;
    case Direction::VERTICAL: delta.x = 0.f; break;
    case Direction::NONE: delta = Vec2::ZERO; break;
    case Direction::BOTH: break;
    }
    // The last move, with blocked axes already zeroed, becomes the starting speed of the inertia.
    _scrollDistance = delta;
    Vec2 offset = getContentOffset() + delta;
    applyOffset(_bounceable ? offset : clampOffset(offset));
}

void ContainerScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (touch->getID() != _touchId) return;
    _touchId = -1;
    const bool dragged = _dragging;
    _dragging = false;
    // A tap that never passed the threshold starts no inertia.
    if (!dragged) return;
    _decelerating = true;
    schedule([this](float dt) { stepDeceleration(dt); }, kDecelerateKey);
}

void ContainerScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (touch->getID() != _touchId) return;
    _touchId = -1;
    _dragging = false;
    // A cancelled touch gets no inertia, only the return into range if the content lies outside.
    relocateContainer(true);
}

// --- Drawing --------------------------------------------------------------------------------

void ContainerScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    if (!_clippingToBounds || !renderer) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const Vec2 a = transform.transformPoint(Vec2::ZERO);
    const Vec2 b = transform.transformPoint(Vec2(_viewSize.width, _viewSize.height));
    // A negative scale swaps the two corners; min and fabs still give a rectangle with a positive
    // size.
    const Rect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    renderer->pushScissor(_globalZOrder, rect);
    Layer::visit(renderer, parentTransform, parentFlags);
    // Push and pop must stay paired around the visit and use the same global order.
    renderer->popScissor(_globalZOrder);
}

} // namespace engine
