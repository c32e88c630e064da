/*
 * Keeps the retained list of listeners and delivers key and custom events to them; touch events
 * also enter through dispatchEvent but are handed on to dispatchTouchEvent. A delivery works on a
 * snapshot that ordered() sorts when it starts, and isCallable is asked again before a call, so
 * handlers may add, remove or pause listeners meanwhile. Taking a listener out or pausing it moves
 * its claimed touches into _pendingCancels. Those are delivered once the running handler has
 * returned, or at once when _dispatchDepth is 0, so a call into a handler must raise and lower
 * that counter.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/SceneGraphOrder.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

EventDispatcher* EventDispatcher::create()
{
    auto* dispatcher = new EventDispatcher();
    return autoreleaseOrDelete(dispatcher, dispatcher->init());
}

bool EventDispatcher::init() { return true; }

EventDispatcher::~EventDispatcher()
{
    // No callbacks from a dying dispatcher: claims are simply dropped.
    for (auto& listener : _listeners) {
        // A listener held elsewhere can outlive the dispatcher: with the flag cleared it can be
        // registered again, and it keeps no pointer to a node that may die.
        listener->_registered = false;
        listener->_node = nullptr;
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches.clear();
        }
    }
}

// --- Registration -------------------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int priority)
{
    if (!listener) {
        ENGINE_ASSERT(false, "EventDispatcher: a null listener cannot be added");
        return false;
    }
    if (listener->_registered) {
        ENGINE_ASSERT(false, "EventDispatcher: the listener is already registered");
        return false;
    }
    if (!listener->checkAvailable()) return false;
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = priority;
    listener->_arrival = _nextArrival++;
    // A listener added for a node off stage waits for the node's onEnter.
    listener->_paused = node && !node->isRunning();
    _listeners.emplace_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        ENGINE_ASSERT(false, "EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (priority == 0) {
        ENGINE_ASSERT(false, "EventDispatcher: fixed priority 0 is reserved for the scene graph");
        return;
    }
    registerListener(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener)
{
    RefPtr<EventListener> keep(listener);
    // Must come before _node is cleared: the queued cancel copies the node to use as the event's
    // current target.
    cancelClaims(listener);
    listener->_registered = false;
    listener->_node = nullptr;
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it != _listeners.end()) _listeners.erase(it);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    unregister(listener);
    flushCancelsIfIdle();
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersFor(Node* target, bool recursive) const
{
    std::vector<RefPtr<EventListener>> found;
    if (!target) return found;
    if (!recursive) {
        // One node (every node's pause, resume and cleanup): nothing to collect first.
        for (const auto& listener : _listeners) {
            if (listener->_node == target) found.push_back(listener);
        }
        return found;
    }
    std::vector<const Node*> nodes{target};
    if (recursive) {
        // Grows the list while walking it, so the subtree is gathered level by level; the index
        // stays valid when push_back reallocates, where an iterator would not.
        for (size_t i = 0; i < nodes.size(); ++i) {
            for (Node* child : nodes[i]->getChildren()) nodes.push_back(child);
        }
    }
    for (const auto& listener : _listeners) {
        if (listener->_node && std::find(nodes.begin(), nodes.end(), listener->_node) != nodes.end()) {
            found.push_back(listener);
        }
    }
    return found;
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    for (auto& listener : listenersFor(target, recursive)) {
        if (listener->_registered) unregister(listener.get());
    }
    // Unregistering above only queues cancels, so no onTouchCancelled handler runs until the whole
    // set is out.
    flushCancelsIfIdle();
}

// Needs no flush at the end: custom listeners hold no touches, so unregistering them queues no
// cancels.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::vector<RefPtr<EventListener>> found;
    for (const auto& listener : _listeners) {
        if (listener->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(listener.get())->getEventName() == eventName) {
            found.push_back(listener);
        }
    }
    for (auto& listener : found) {
        if (listener->_registered) unregister(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<RefPtr<EventListener>> all = _listeners;
    for (auto& listener : all) {
        if (listener->_registered) unregister(listener.get());
    }
    flushCancelsIfIdle();
}

// The claims are taken away, not set aside: after a resume the listener hears nothing more of a
// finger that is still down, and has to claim its next touch at began.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    for (auto& listener : listenersFor(target, recursive)) {
        listener->_paused = true;
        cancelClaims(listener.get());
    }
    flushCancelsIfIdle();
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    for (auto& listener : listenersFor(target, recursive)) {
        listener->_paused = false;
    }
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || !listener->_registered) return;
    if (listener->_node || fixedPriority == 0) {
        ENGINE_ASSERT(false, "EventDispatcher: setPriority needs a fixed-priority listener and a priority other than 0");
        return;
    }
    // Takes effect from the next call of ordered(), as a dispatch under way has its order already.
    // The position in _listeners stays, so among equal priorities the listener keeps its
    // registration rank.
    listener->_fixedPriority = fixedPriority;
}

void EventDispatcher::setEnabled(bool enabled)
{
    // A plain switch, not a counter: two disabling calls are undone by one enabling call.
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    // On disabling, the fingers are forgotten as well: their later moves and ends find no entry in
    // dispatchInput and are skipped, even once touches are enabled again, until the finger begins
    // anew.
    if (!enabled) {
        // The fingers down now will not be followed any more: end their gestures cleanly.
        _activeTouches.clear();
        std::vector<RefPtr<EventListener>> all = _listeners;
        for (auto& listener : all) cancelClaims(listener.get());
        flushCancelsIfIdle();
    }
}

// --- Order --------------------------------------------------------------------------------

std::vector<EventDispatcher::Entry> EventDispatcher::ordered(
    const std::function<bool(EventListener*)>& wanted) const
{
    // Three groups, joined at the end: with fixed priorities 2, -1 and 1 and one listener on a
    // node in the running scene, the result is -1, the node's, 1, 2. Paused and disabled listeners
    // are kept in; isCallable rejects them at call time.
    std::vector<Entry> negative, sceneGraph, positive;
    SceneGraphOrder order;
    bool built = false;
    for (const auto& listener : _listeners) {
        if (!wanted(listener.get())) continue;
        if (Node* node = listener->_node) {
            // The scene is walked at most once per call, and not at all when no wanted listener
            // has a node.
            if (!built) {
                order.build(Director::getInstance()->getRunningScene());
                built = true;
            }
            // Only nodes found in the running scene are touched (and known to be alive).
            if (order.contains(node)) sceneGraph.push_back({listener, RefPtr<Node>(node)});
        } else if (listener->_fixedPriority < 0) {
            negative.push_back({listener, nullptr});
        } else {
            positive.push_back({listener, nullptr});
        }
    }
    auto byPriority = [](const Entry& a, const Entry& b) {
        return a.listener->_fixedPriority < b.listener->_fixedPriority;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&order](const Entry& a, const Entry& b) {
        return order.before(a.node.get(), b.node.get());
    });
    negative.insert(negative.end(), sceneGraph.begin(), sceneGraph.end());
    negative.insert(negative.end(), positive.begin(), positive.end());
    return negative;
}

// Asked just before a call, since an earlier handler of the same dispatch may have removed,
// disabled or paused the listener after the snapshot was taken.
bool EventDispatcher::isCallable(const Entry& entry)
{
    const EventListener* l = entry.listener.get();
    return l->_registered && l->_enabled && !l->_paused;
}

// --- Cancels ------------------------------------------------------------------------------

void EventDispatcher::cancelClaims(EventListener* listener)
{
    if (listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) return;
    auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
    std::vector<RefPtr<Touch>> claims;
    // Swapping empties the listener's list at once, so a touch is not queued for cancelling twice
    // and later moves find no claim.
    claims.swap(touchListener->_claimedTouches);
    Node* node = listener->_node;
    // A node in its destructor cannot take a callback (nor be retained); drop the claims.
    if (claims.empty() || (node && node->getReferenceCount() == 0)) return;
    for (auto& touch : claims) {
        _pendingCancels.push_back({RefPtr<EventListenerTouchOneByOne>(touchListener), touch, RefPtr<Node>(node)});
    }
}

void EventDispatcher::flushCancels()
{
    // Each round works on its own batch, because a cancel handler may remove or pause further
    // listeners and so append to _pendingCancels, which would upset a loop over it. The rounds go
    // on until nothing is left.
    while (!_pendingCancels.empty()) {
        std::vector<PendingCancel> pending;
        pending.swap(_pendingCancels);
        for (auto& cancel : pending) {
            if (!cancel.listener->onTouchCancelled) continue;
            EventTouch event;
            event.setEventCode(EventTouch::EventCode::CANCELLED);
            event.setTouches({cancel.touch.get()});
            event.setCurrentTarget(cancel.node.get());
            ++_dispatchDepth;
            cancel.listener->onTouchCancelled(cancel.touch.get(), &event);
            --_dispatchDepth;
        }
    }
}

// Serves changes that can come from inside a handler or from outside. Inside, the depth is above 0
// and the cancels are left to the loop that called the handler, which flushes when it returns;
// outside, no loop would do that, so they go out now.
void EventDispatcher::flushCancelsIfIdle()
{
    if (_dispatchDepth == 0) flushCancels();
}

// --- Dispatch -----------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event) return;
    RefPtr<Event> keep(event);
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
    flushCancelsIfIdle();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* data)
{
    // Lives on the stack and is gone when this returns: delivery is finished by then, and handlers
    // must not keep the event pointer.
    EventCustom event(eventName);
    event.setUserData(data);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event)
{
    auto entries = ordered([](EventListener* l) { return l->getType() == EventListener::Type::KEYBOARD; });
    for (const Entry& entry : entries) {
        if (!isCallable(entry)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.listener.get());
        const auto& callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event->setCurrentTarget(entry.node.get());
        ++_dispatchDepth;
        callback(event->getKeyCode(), event);
        --_dispatchDepth;
        // Not the IfIdle form: in a dispatch nested inside another handler the depth is still
        // above 0 here, yet cancels caused by this callback are due now.
        flushCancels();
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustom(EventCustom* event)
{
    const std::string& name = event->getEventName();
    auto entries = ordered([&name](EventListener* l) {
        return l->getType() == EventListener::Type::CUSTOM &&
               static_cast<EventListenerCustom*>(l)->getEventName() == name;
    });
    for (const Entry& entry : entries) {
        if (!isCallable(entry)) continue;
        event->setCurrentTarget(entry.node.get());
        ++_dispatchDepth;
        static_cast<EventListenerCustom*>(entry.listener.get())->invoke(event);
        --_dispatchDepth;
        flushCancels();
        if (event->isStopped()) break;
    }
    // The node references held by the entries end with this function, so the event must not go on
    // pointing at one.
    event->setCurrentTarget(nullptr);
}

} // namespace engine
