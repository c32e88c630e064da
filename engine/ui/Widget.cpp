/*
 * Turns touches from the event dispatcher into highlight changes, touch callbacks and clicks, and
 * carries the protected renderers along with the widget. While touch is enabled a listener
 * forwards each phase to the onTouch methods, which tell the nearest widget ancestor before the
 * widget's own callback, so an ancestor can still clear the highlight and turn a click into a
 * cancel. Protected children are missing from the node's child list, so entering, leaving,
 * cleanup, colour, opacity and drawing are passed on to them by hand.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/ui/ContainerScrollView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"

#include <new>

namespace engine::ui {

Widget* Widget::create()
{
    auto* widget = new (std::nothrow) Widget();
    return autoreleaseOrDelete(widget, widget && widget->init());
}

Widget::Widget() = default;

Widget::~Widget()
{
    // A renderer retained elsewhere may outlive the widget and must not keep a dangling parent.
    for (Node* child : _protectedChildren) child->setParent(nullptr);
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// --- Flags ----------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) {
            dispatcher->removeEventListener(_touchListener.get());
        }
        _touchListener.reset();
    }
}

void Widget::registerTouchListener()
{
    EventDispatcher* dispatcher = getEventDispatcher();
    // onEnter calls this on each entry, so a listener that is still held must not be registered
    // twice.
    if (!dispatcher || _touchListener) return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouches);
    // The handlers capture a bare this, so the listener has to leave the dispatcher before the
    // widget dies.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    refreshPressState();
}

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    refreshPressState();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    refreshPressState();
}

void Widget::refreshPressState()
{
    // The disabled look wins over a highlight. Only _enabled also stops touches; _bright changes
    // just the look.
    if (!_bright || !_enabled) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

LayoutComponent* Widget::getLayoutParameter()
{
    return LayoutComponent::bindLayoutComponent(this);
}

// --- Hit test -------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Testing in node space takes the widget's position, scale and rotation into account. Edges
    // count as inside: a 100 x 40 widget accepts (100, 40) but not (101, 40).
    Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0.f && p.y >= 0.f && p.x <= _contentSize.width && p.y <= _contentSize.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        bool clips = false;
        // A layout cuts touches only while its clipping is on; a ContainerScrollView always does.
        // One clipping ancestor that misses the point is enough to fail.
        if (auto* layout = dynamic_cast<Layout*>(parent)) clips = layout->isClippingEnabled();
        if (dynamic_cast<ContainerScrollView*>(parent)) clips = true;
        if (!clips) continue;
        Vec2 p = parent->convertToNodeSpace(worldPoint);
        const Size& s = parent->getContentSize();
        if (p.x < 0.f || p.y < 0.f || p.x > s.width || p.y > s.height) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// --- Touches --------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    // Written directly, so a highlight left from an earlier touch cannot make setHighlighted(true)
    // below return early and skip the pressed look.
    _highlighted = false;
    if (!_touchEnabled || !_enabled || !isAncestorsVisible()) return false;
    _touchBeganPosition = touch->getLocation();
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition)) {
        return false;
    }
    // Ancestors and callbacks may drop the last other reference to the widget; this one keeps it
    // alive until the method returns.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    propagateToParents(TouchEventType::BEGAN, this, touch);
    pushTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // Set before the ancestors hear of the move, so that one which clears the highlight has the
    // last word. Without one, the highlight comes back when the finger returns to the widget.
    setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    propagateToParents(TouchEventType::MOVED, this, touch);
    pushTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    // Must come before the click is decided, because an ancestor may clear _highlighted here.
    propagateToParents(TouchEventType::ENDED, this, touch);
    // A click is a release inside the widget, whether or not moves were reported on the way.
    bool clicked = _highlighted && hitTest(_touchEndPosition) &&
                   isClippingParentContainsPoint(_touchEndPosition);
    // Clears the flag that the click test has just read, so it cannot move up.
    setHighlighted(false);
    if (clicked) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    propagateToParents(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

void Widget::releaseUpEvent()
{
    RefPtr<Widget> keep(this);
    // The touch callback gets ENDED before the click callback runs, and the click callback is read
    // afterwards, so a change made by the first already counts.
    pushTouchEvent(TouchEventType::ENDED);
    if (_clickCallback) {
        ccWidgetClickCallback click = _clickCallback;
        click(this);
    }
}

void Widget::cancelUpEvent()
{
    pushTouchEvent(TouchEventType::CANCELED);
}

void Widget::pushTouchEvent(TouchEventType type)
{
    if (!_touchCallback) return;
    // A copy: the callback may replace itself or free the widget's screen.
    RefPtr<Widget> keep(this);
    ccWidgetTouchCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // The sender is passed on unchanged, so an ancestor further up still sees the widget that was
    // touched.
    propagateToParents(type, sender, touch);
}

void Widget::propagateToParents(TouchEventType type, Widget* sender, Touch* touch)
{
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        // Plain nodes are skipped and only the nearest widget is called. It carries the event
        // further up itself, so an override that does not forward ends the chain.
        if (auto* widget = dynamic_cast<Widget*>(parent)) {
            widget->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

// --- Stage and drawing ----------------------------------------------------------------------

void Widget::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // Runs after the size is stored, so subclasses lay out against the new one.
    onSizeChanged();
}

void Widget::onEnter()
{
    // A widget cleaned up and added again gets its listener back.
    if (_touchEnabled) registerTouchListener();
    Node::onEnter();
    // Loops over a copy, since a child's onEnter may add or remove protected children.
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onEnter();
}

void Widget::onExit()
{
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onExit();
    Node::onExit();
}

void Widget::cleanup()
{
    Node::cleanup();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->cleanup();
    // Node::cleanup dropped the listener from the dispatcher.
    _touchListener.reset();
}

void Widget::setGlobalZOrder(float globalZOrder)
{
    Node::setGlobalZOrder(globalZOrder);
    for (Node* child : _protectedChildren) child->setGlobalZOrder(globalZOrder);
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    // Uses the widget's displayed opacity, which the Node call above has to bring up to date
    // first.
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
}

void Widget::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
}

void Widget::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    for (size_t i = 0; i < _protectedChildren.size(); ++i) {
        _protectedChildren.at(i)->visit(renderer, transform, flags);
    }
}

void Widget::addProtectedChild(Node* child, int localZOrder)
{
    if (!child) return;
    ENGINE_ASSERT(child->getParent() == nullptr, "Widget: protected child already has a parent");
    if (child->getParent()) return;
    child->setLocalZOrder(localZOrder);
    child->setGlobalZOrder(_globalZOrder);
    size_t at = 0;
    // Goes behind renderers of equal z, so those added later draw on top: with z 0, 0, 5 a new 0
    // lands at index 2.
    while (at < _protectedChildren.size() && _protectedChildren.at(at)->getLocalZOrder() <= localZOrder) {
        ++at;
    }
    _protectedChildren.insert(at, child);
    child->setParent(this);
    // Later changes are passed on as they happen, but a new child has to be given the current
    // values once.
    child->updateDisplayedOpacity(_displayedOpacity);
    child->updateDisplayedColor(_displayedColor);
    if (_running) child->onEnter();
}

void Widget::removeProtectedChild(Node* child)
{
    if (!child || !_protectedChildren.contains(child)) return;
    if (_running) child->onExit();
    child->cleanup();
    child->setParent(nullptr);
    // Comes last because the list may hold the final reference; the calls above still need the
    // child.
    _protectedChildren.eraseObject(child);
}

} // namespace engine::ui
