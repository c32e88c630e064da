/*
 * Works on live engine objects: it blocks touches on the running scene, runs delayed calls through
 * the director's scheduler, attaches callbacks to widgets and plain nodes, and draws random
 * numbers. The single instance keeps no state of its own here, but it serves as the scheduler
 * target for delayed calls without an owner. Locks live as tagged children of the scene, so
 * unlocking finds them by tag. Node touches share one helper, addTouchTarget, which the plain,
 * movable and position-logging variants reach with different arguments.
 */
#include "util/UtilSet.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace engine;
using engine::ui::Widget;

namespace {
constexpr const char* kTag = "UtilSet";
// Shared by all owners, so two calls don't get the same key: the first is di_key0, the next
// di_key1.
long g_delayCounter = 0;
} // namespace

UtilSet* UtilSet::_instance = nullptr;

UtilSet* UtilSet::getInstance()
{
    if (!_instance) _instance = new UtilSet();
    return _instance;
}

// --- screen lock ---------------------------------------------------------------------------

void UtilSet::lockScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        LOGW(kTag, "UtilSet: lockScreen without a running scene");
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    // Alpha 0 keeps the layer invisible; it is there only to take touches.
    LayerColor* lock = LayerColor::create(Color4B(255, 0, 0, 0), visible.width, visible.height);
    if (!lock) return;
    lock->setTag(kLockTag);
    lock->setIgnoreAnchorPointForPosition(false);
    lock->setAnchorPoint(Vec2(0.f, 0.f));
    lock->setPosition(Vec2(0.f, 0.f));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further down to the nodes
    // below.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    lock->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lock);
    // Scene-graph priority follows drawing order, so this high z puts the lock's listener ahead of
    // siblings with a lower z.
    scene->addChild(lock, kLockZOrder);
}

// Looks in the scene running now, so a lock put on an earlier scene is not found here. Without a
// lock the call does nothing.
void UtilSet::unlockScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Node* lock = scene->getChildByTag(kLockTag)) lock->removeFromParentAndCleanup(true);
}

// --- delayed calls -------------------------------------------------------------------------

std::string UtilSet::delayInvoked(float delay, std::function<void(float)> fn)
{
    return delayInvoked(delay, std::move(fn), nullptr);
}

std::string UtilSet::delayInvoked(float delay, std::function<void(float)> fn, Node* owner)
{
    char key[48];
    std::snprintf(key, sizeof(key), "di_key%ld", g_delayCounter++);
    Director* director = Director::getInstance();
    // A node owner drops its schedules when it is cleaned up, so the call never outlives it.
    void* target = owner ? static_cast<void*>(owner) : static_cast<void*>(this);
    // Interval 0 and repeat 0 make a single call once the delay has passed. The director's pause
    // state is handed on, so a call made during a pause is scheduled as paused.
    director->getScheduler()->schedule(std::move(fn), target, 0.f, 0, delay, director->isPaused(), key);
    return key;
}

// The key alone is not enough: pass the same owner that delayInvoked got, or none if it got none,
// because the scheduler looks up the pair of key and target.
void UtilSet::cancelDelayInvoked(const std::string& key, Node* owner)
{
    void* target = owner ? static_cast<void*>(owner) : static_cast<void*>(this);
    Director::getInstance()->getScheduler()->unschedule(key, target);
}

// --- widgets -------------------------------------------------------------------------------

Widget* UtilSet::findViewByName(Node* root, const std::string& name, WidgetCallback fn)
{
    if (!root) return nullptr;
    // Only the first node of that name is considered; if it is no widget the result is null, even
    // when a widget of the same name comes later.
    auto* widget = dynamic_cast<Widget*>(ui::Helper::seekNodeByName(root, name));
    if (widget && fn) widget->addTouchEventListener(fn);
    return widget;
}

Widget* UtilSet::loadWidgetFromJson(const std::string& file)
{
    Node* node = CSLoader::createNode(file);
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget) LOGE(kTag, "UtilSet: %s holds no widget tree", file.c_str());
    return widget;
}

void UtilSet::setWidgetsEvent(Node* node, WidgetCallback fn)
{
    if (!node) return;
    for (Node* child : node->getChildren()) {
        // The walk stops at a widget, so widgets nested inside it get no callback; only plain
        // nodes are descended into.
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->addTouchEventListener(fn);
        else setWidgetsEvent(child, fn);
    }
}

void UtilSet::setButtonsEvent(Node* node, WidgetCallback fn)
{
    if (!node) return;
    for (Node* child : node->getChildren()) {
        // Unlike setWidgetsEvent, this goes down through other widgets too, so a button inside a
        // panel is reached. Children of a button are not visited.
        if (auto* button = dynamic_cast<ui::Button*>(child)) button->addTouchEventListener(fn);
        else setButtonsEvent(child, fn);
    }
}

// --- touches on plain nodes ----------------------------------------------------------------

bool UtilSet::isAncestorsVisible(Node* node)
{
    for (Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

namespace {
// Registers one listener whose callbacks report to fn. They hold node as a plain pointer, and the
// listener is tied to that same node. With follow set, the node is dragged along.
void addTouchTarget(Node* node, EventDispatcher* dispatcher, bool follow, UtilSet::NodeTouchCallback fn)
{
    if (!node) return;
    if (!dispatcher) dispatcher = node->getEventDispatcher();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node, fn](Touch* touch, Event*) {
        // Hiding a node or one of its ancestors does not remove the listener, so visibility is
        // checked at every touch.
        if (!UtilSet::isAncestorsVisible(node)) return false;
        Node* parent = node->getParent();
        // The bounding box is in the parent's space, so the touch has to be converted there before
        // the test.
        const Vec2 p = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!node->getBoundingBox().containsPoint(p)) return false;
        if (fn) fn(node, TouchEventType::BEGAN);
        return true;
    };
    listener->onTouchMoved = [node, fn, follow](Touch* touch, Event*) {
        // Moves before calling fn, so the callback already sees the new position.
        if (follow) node->setPosition(node->getPosition() + touch->getDelta());
        if (fn) fn(node, TouchEventType::MOVED);
    };
    listener->onTouchEnded = [node, fn](Touch*, Event*) {
        if (fn) fn(node, TouchEventType::ENDED);
    };
    listener->onTouchCancelled = [node, fn](Touch*, Event*) {
        if (fn) fn(node, TouchEventType::CANCELED);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}
} // namespace

void UtilSet::addNodeEvent(Node* node, EventDispatcher* dispatcher, NodeTouchCallback fn)
{
    addTouchTarget(node, dispatcher, false, std::move(fn));
}

void UtilSet::addNodeMoveEvent(Node* node, EventDispatcher* dispatcher, NodeTouchCallback fn)
{
    addTouchTarget(node, dispatcher, true, std::move(fn));
}

// Lets a node be dragged to its place and logs the offset from start on release: start (100, 50)
// and a drop at (130, 45) log Vec2(30.00f, -5.00f).
void UtilSet::debugPosition(Node* node, const Vec2& start)
{
    if (!node) return;
    addNodeMoveEvent(node, node->getEventDispatcher(), [start](Node* n, TouchEventType type) {
        if (type != TouchEventType::ENDED) return;
        const Vec2 p = n->getPosition() - start;
        LOGD(kTag, "%s: Vec2(%.2ff, %.2ff)", n->getName().c_str(), p.x, p.y);
    });
}

// --- random numbers ------------------------------------------------------------------------

int UtilSet::random(int min, int max)
{
    if (min > max) {
        ENGINE_ASSERT(false, "最小值大于最大值错误");
        // An empty range has one sensible answer; the modulo by zero would crash.
        return min;
    }
    // Counted in 64 bits because the full int range has 4294967296 values. For 3 to 7 the span is
    // 5, and a draw of 12 gives 3 + 2 = 5.
    const long long span = static_cast<long long>(max) - min + 1;
    return static_cast<int>(min + Random::nextLong() % span);
}

float UtilSet::randomF(float min, float max, float digits)
{
    if (min > max) {
        ENGINE_ASSERT(false, "最小值大于最大值错误");
        return min;
    }
    const float f = std::pow(10.f, digits);
    // Counts the steps of size 1/f with both ends included: 1 to 2 with one digit gives f = 10 and
    // n = 11, so the results run 1.0, 1.1 and so on up to 2.0.
    const long n = static_cast<long>((max - min) * f + 1.f);
    if (n <= 0) return min;
    return (static_cast<float>(Random::nextLong() % n) + min * f) / f;
}

bool UtilSet::percentToDo(float p)
{
    // p is a fraction, not a percentage: 0.25 becomes a threshold of 25 against the draw.
    return static_cast<float>(Random::nextLong() % 100 + 1) <= p * 100.f;
}
