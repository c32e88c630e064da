/*
 * Turns plain nodes into touch targets and adds a screen lock, layout margin changes, delayed
 * calls and small text helpers. The node touch methods meet in setNodeEvent, which attaches one
 * listener per call and reports each phase through a single callback record. The screen lock is
 * built on the same path: an invisible layer whose listener swallows touches without a callback.
 * Widget lookups, widget events and the visibility test are passed on to UtilSet. Delayed calls
 * run either as an action on a node or from the director's scheduler, and only the second kind can
 * be cancelled by its key.
 */
#include "commonlayer/NodeKit.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/Widget.h"

using namespace engine;
using engine::ui::Widget;

namespace {
constexpr const char* kTag = "NodeKit";
}

NodeKit* NodeKit::_pHelper = nullptr;

NodeKit* NodeKit::getInstance()
{
    if (!_pHelper) _pHelper = new NodeKit();
    return _pHelper;
}

// --- touch targets -------------------------------------------------------------------------

void NodeKit::setNodeEvent(Node* node, bool followFinger, EventCallback fn, bool swallow)
{
    if (!node) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [node, fn](Touch* touch, Event* event) {
        // A node hidden by itself or by an ancestor refuses the touch, which then goes on to other
        // listeners.
        if (!isAncestorsVisible(node)) return false;
        Node* parent = node->getParent();
        // getBoundingBox is measured in the parent's space, so the touch is converted to that
        // space before the test.
        const Vec2 p = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!node->getBoundingBox().containsPoint(p)) return false;
        if (fn) fn({node, 0, touch, event});
        // Returning true claims the touch: the moved, ended and cancelled reports follow even when
        // the finger has left the node's box.
        return true;
    };
    listener->onTouchMoved = [node, fn, followFinger](Touch* touch, Event* event) {
        // The node moves before the callback runs, so the callback sees the new position. The
        // delta is added unconverted, so the node keeps exactly under the finger only where its
        // parent is neither scaled nor rotated.
        if (followFinger) node->setPosition(node->getPosition() + touch->getDelta());
        if (fn) fn({node, 1, touch, event});
    };
    listener->onTouchEnded = [node, fn](Touch* touch, Event* event) {
        if (fn) fn({node, 2, touch, event});
    };
    listener->onTouchCancelled = [node, fn](Touch* touch, Event* event) {
        if (fn) fn({node, 3, touch, event});
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void NodeKit::addNodeEvent(Node* node, EventCallback fn, bool swallow)
{
    setNodeEvent(node, false, std::move(fn), swallow);
}

void NodeKit::addNodeMoveEvent(Node* node, EventCallback fn)
{
    setNodeEvent(node, true, std::move(fn), true);
}

Widget* NodeKit::findViewByName(Node* root, const std::string& name, WidgetCallback fn)
{
    return UtilSet::getInstance()->findViewByName(root, name, std::move(fn));
}

void NodeKit::addWidgetEvent(Widget* root, const std::string& name, WidgetCallback fn)
{
    findViewByName(root, name, std::move(fn));
}

void NodeKit::setWidgetsEvent(Node* node, WidgetCallback fn)
{
    UtilSet::getInstance()->setWidgetsEvent(node, std::move(fn));
}

void NodeKit::setButtonsEvent(Node* node, WidgetCallback fn)
{
    UtilSet::getInstance()->setButtonsEvent(node, std::move(fn));
}

Rect NodeKit::getNodeRect(Node* node) const
{
    if (!node) return Rect();
    const Vec2 origin = node->convertToWorldSpace(Vec2(0.f, 0.f));
    const Size size = node->getContentSize();
    // Scale moves the origin at most, not the size: a node 100 wide at scale 0.5 still reports a
    // width of 100.
    return Rect(origin.x, origin.y, size.width, size.height);
}

bool NodeKit::isPointInNode(const Vec2& p, Node* node) const
{
    // Tests the unscaled rectangle of getNodeRect, so for a scaled node the answer can differ from
    // the bounding box test in setNodeEvent. A null node contains no point.
    return node && getNodeRect(node).containsPoint(p);
}

bool NodeKit::isAncestorsVisible(Node* node)
{
    return UtilSet::isAncestorsVisible(node);
}

// --- screen lock ---------------------------------------------------------------------------

void NodeKit::lockScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    // The tag allows one lock per scene. Locks are not counted: after three lockScreen calls a
    // single unlockScreen frees the screen.
    if (!scene || scene->getChildByTag(kLockTag)) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* lock = LayerColor::create(Color4B(255, 0, 0, 0), visible.width, visible.height);
    if (!lock) return;
    lock->setIgnoreAnchorPointForPosition(false);
    lock->setAnchorPoint(Vec2(0.f, 0.f));
    lock->setPosition(Vec2(0.f, 0.f));
    // Scene graph listeners are served in drawing order, topmost first, so the high global order
    // lets the lock take a touch before the nodes drawn below it.
    lock->setGlobalZOrder(static_cast<float>(kLockZOrder));
    lock->setTag(kLockTag);
    scene->addChild(lock, kLockZOrder);
    // Even with a null callback the listener claims and swallows each touch on the layer, which is
    // what blocks the screen.
    addNodeEvent(lock, nullptr, true);
}

void NodeKit::unlockScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Looks only in the scene running now; a lock put on an earlier scene stays with that scene.
    if (Node* lock = scene->getChildByTag(kLockTag)) lock->removeFromParentAndCleanup(true);
}

LayerColor* NodeKit::createLayerColor(const Rect& r, Color4B c)
{
    LayerColor* layer = LayerColor::create(c);
    if (!layer) return nullptr;
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the middle, the rectangle's origin is the layer's centre: origin (100,
    // 100) and size 40 by 20 cover x 80 to 120 and y 90 to 110.
    layer->setPosition(r.origin);
    layer->setContentSize(r.size);
    return layer;
}

void NodeKit::setLayerColorCenterOfScreen(LayerColor* layer)
{
    if (!layer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    layer->setPosition(Vec2(visible.width / 2.f, visible.height / 2.f));
    layer->setContentSize(visible);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
}

// --- widgets -------------------------------------------------------------------------------

Widget* NodeKit::loadWidgetFromJson(const std::string& file)
{
    return UtilSet::getInstance()->loadWidgetFromJson(file);
}

namespace {
// Shared by widgetMarginTo and widgetMarginBy. For a side at 10 and a value of 5, add gives 15 and
// otherwise the side becomes 5. A widget without a layout parameter is left alone.
void applyMargin(Widget* w, float left, float top, float right, float bottom, bool add)
{
    if (!w) return;
    ui::LayoutComponent* layout = w->getLayoutParameter();
    if (!layout) return;
    ui::Margin m = layout->getMargin();
    auto apply = [add](float& side, float value) {
        // Checked before adding, so the marker means "unchanged" in both modes.
        if (value == NodeKit::kKeepMargin) return;
        side = add ? side + value : value;
    };
    apply(m.left, left);
    apply(m.top, top);
    apply(m.right, right);
    apply(m.bottom, bottom);
    // m is a copy, so the changes take effect only when it is written back.
    layout->setMargin(m);
}
} // namespace

void NodeKit::widgetMarginTo(Widget* w, float left, float top, float right, float bottom)
{
    applyMargin(w, left, top, right, bottom, false);
}

void NodeKit::widgetMarginBy(Widget* w, float left, float top, float right, float bottom)
{
    applyMargin(w, left, top, right, bottom, true);
}

// The caller has to run the returned action. The final margin is worked out now, not when the
// action runs, so margin changes made in between are overwritten at its end. The widget must have
// a layout parameter.
Action* NodeKit::widgetMoveBy(Widget* w, float duration, Vec2 delta)
{
    if (!w) return nullptr;
    ui::Margin target = w->getLayoutParameter()->getMargin();
    target.left += delta.x;
    target.right -= delta.x;
    // Positive y points up while the top margin is measured down from the top edge: a delta y of 5
    // turns top 20 into 15 and bottom 20 into 25.
    target.top -= delta.y;
    target.bottom += delta.y;
    // With no duration the move happens here, and the action returned below moves by zero, so
    // running it doesn't shift the widget twice.
    if (duration <= 0.f) {
        w->getLayoutParameter()->setMargin(target);
        w->setPosition(w->getPosition() + delta);
    }
    auto* move = MoveBy::create(duration > 0.f ? duration : 0.f, duration > 0.f ? delta : Vec2(0.f, 0.f));
    // Margins are set once the move is over, so that a later layout pass puts the widget where the
    // move left it.
    auto* setMargin = CallFunc::create([w, target] { w->getLayoutParameter()->setMargin(target); });
    return Sequence::create(move, setMargin, nullptr);
}

void NodeKit::setPositionBy(Node* node, float dx, float dy)
{
    if (node) node->setPosition(node->getPosition() + Vec2(dx, dy));
}

// --- delayed calls -------------------------------------------------------------------------

std::string NodeKit::delayInvoked(float delay, std::function<void()> fn, Node* node)
{
    const std::string key = randomUUID(false);
    if (node) {
        // The scheduler doesn't know the key in this case, so cancelDelayInvoked has no effect on
        // it; stopping the node's actions drops the call.
        node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(fn), nullptr));
        return key;
    }
    Director* director = Director::getInstance();
    // Interval 0 and repeat 0 make this a single call after the delay. The timer is filed under
    // this object and the key, the same pair cancelDelayInvoked uses.
    director->getScheduler()->schedule([fn](float) { if (fn) fn(); }, this, 0.f, 0, delay, director->isPaused(), key);
    return key;
}

void NodeKit::cancelDelayInvoked(const std::string& key)
{
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

std::string NodeKit::randomUUID(bool lowercase)
{
    std::string id(36, '-');
    const char first = lowercase ? 'a' : 'A';
    for (size_t i = 0; i < id.size(); ++i) {
        // These four places keep their dashes, giving groups of 8, 4, 4, 4 and 12 letters. The
        // letters run over the whole alphabet, not just hex digits; a remainder of 3 gives D or d.
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[i] = static_cast<char>(first + Random::nextLong() % 26);
    }
    return id;
}

// --- text ----------------------------------------------------------------------------------

std::string NodeKit::splitEdges(const std::string& text, const std::string& left, const std::string& right)
{
    if (left.empty() || right.empty()) return std::string();
    // find_last_of takes left as a set of characters and finds the last place in the text holding
    // one of them. With "a=[12]", "[" and "]", a is 2 and b is 5, so the result is the 2
    // characters from 3 on: "12".
    const size_t a = text.find_last_of(left);
    if (a == std::string::npos) return std::string();
    const size_t b = text.find(right, a + 1);
    if (b == std::string::npos) return std::string();
    // Everything strictly between the two edges, whatever the right edge's length.
    return text.substr(a + 1, b - a - 1);
}
