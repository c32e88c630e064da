#pragma once
// The event dispatcher: turns the frame's raw input into touches and key events and delivers
// them, with custom events, to listeners ordered by fixed priority or by the scene graph
// (front to back as drawn), with per-finger claims and swallowing.
//
// Listeners may be added or removed and nodes changed from inside any handler: every event is
// delivered to the listeners registered when it started, each retained (with its node) while
// it runs. A claimed touch whose listener is removed, paused or whose node leaves the stage
// gets onTouchCancelled right after the handler that caused it returns.

#include "engine/base/Ref.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/InputQueue.h"
#include "engine/event/Touch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class EventKeyboard;
class Node;

class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();
    virtual bool init();

    // The listener is asked while `node` is on stage, in the reverse of draw order: higher
    // global z first, then later in the visit of the running scene first.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Negative priorities come before every scene-graph listener, positive ones after; lower
    // first, equal ones in registration order. Independent of any node.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener; returns it so the caller can remove it later.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Paused listeners are not called; pausing cancels the touches they hold.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // Changes the priority of a fixed-priority listener.
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* data = nullptr);

    // While disabled, touches are ignored (keys and custom events still go through); touches
    // held at that moment are cancelled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _touchEnabled; }

    // One frame of raw input: touches keep one Touch object per finger id from began to end;
    // moves and ends of unknown fingers are ignored.
    void dispatchInput(const std::vector<InputEvent>& input);

    size_t getListenerCount() const { return _listeners.size(); }

protected:
    EventDispatcher() = default;
    ~EventDispatcher() override;

private:
    struct Entry {
        RefPtr<EventListener> listener;
        RefPtr<Node> node;
    };
    struct PendingCancel {
        RefPtr<EventListenerTouchOneByOne> listener;
        RefPtr<Touch> touch;
        RefPtr<Node> node;
    };

    bool registerListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    // Listeners of the target (and its subtree when recursive), in registration order.
    std::vector<RefPtr<EventListener>> listenersFor(Node* target, bool recursive) const;
    std::vector<Entry> ordered(const std::function<bool(EventListener*)>& wanted) const;
    static bool isCallable(const Entry& entry);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchTouch(Touch* touch, EventTouch* event, const std::vector<Entry>& entries);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);

    void dispatchTouchPhase(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches);
    void cancelClaims(EventListener* listener);
    void flushCancels();
    void flushCancelsIfIdle();

    std::vector<RefPtr<EventListener>> _listeners;  // registration order
    uint64_t _nextArrival = 1;
    int _dispatchDepth = 0;
    bool _touchEnabled = true;
    std::map<int, RefPtr<Touch>> _activeTouches;
    std::vector<PendingCancel> _pendingCancels;
};

} // namespace engine
