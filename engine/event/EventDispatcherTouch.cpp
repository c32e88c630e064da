// Touch delivery: from the frame's raw input to Touch objects per finger, and from a touch
// event to the one-by-one listeners with their claims.
#include "engine/event/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

EventTouch::EventCode touchCode(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::TouchBegan: return EventTouch::EventCode::BEGAN;
    case InputEvent::Kind::TouchMoved: return EventTouch::EventCode::MOVED;
    case InputEvent::Kind::TouchEnded: return EventTouch::EventCode::ENDED;
    default: return EventTouch::EventCode::CANCELLED;
    }
}

bool isTouch(InputEvent::Kind kind)
{
    return kind != InputEvent::Kind::KeyPressed && kind != InputEvent::Kind::KeyReleased;
}

bool holdsId(const std::vector<RefPtr<Touch>>& touches, int id)
{
    for (const auto& touch : touches) {
        if (touch->getID() == id) return true;
    }
    return false;
}

} // namespace

void EventDispatcher::dispatchInput(const std::vector<InputEvent>& input)
{
    // Consecutive items of one phase (one item per finger) make one event, as a platform
    // reports fingers that changed together.
    std::vector<RefPtr<Touch>> group;
    EventTouch::EventCode groupCode = EventTouch::EventCode::BEGAN;
    auto flushGroup = [&]() {
        if (!group.empty()) dispatchTouchPhase(groupCode, group);
        group.clear();
    };

    for (const InputEvent& item : input) {
        if (!isTouch(item.kind)) {
            flushGroup();
            EventKeyboard event(static_cast<EventKeyboard::KeyCode>(item.keyCode),
                                item.kind == InputEvent::Kind::KeyPressed);
            dispatchEvent(&event);
            continue;
        }
        if (!_touchEnabled) continue;
        EventTouch::EventCode code = touchCode(item.kind);
        if (code != groupCode || holdsId(group, item.id)) {
            flushGroup();
            groupCode = code;
        }
        auto active = _activeTouches.find(item.id);
        if (code == EventTouch::EventCode::BEGAN) {
            if (active != _activeTouches.end()) {
                // A lost end: close the old gesture before the finger starts a new one.
                LOGW("event", "EventDispatcherTouch.cpp: touch %d began again without an end; cancelling the old one",
                     item.id);
                RefPtr<Touch> stale = active->second;
                _activeTouches.erase(active);
                flushGroup();
                groupCode = code;
                dispatchTouchPhase(EventTouch::EventCode::CANCELLED, {stale});
            }
            RefPtr<Touch> touch(Touch::create());
            touch->setTouchInfo(item.id, item.location);
            _activeTouches[item.id] = touch;
            group.push_back(touch);
            continue;
        }
        if (active == _activeTouches.end()) continue;  // a finger we never saw begin
        RefPtr<Touch> touch = active->second;
        touch->moveTo(item.location);
        if (code != EventTouch::EventCode::MOVED) _activeTouches.erase(active);
        group.push_back(touch);
    }
    flushGroup();
}

void EventDispatcher::dispatchTouchPhase(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches)
{
    EventTouch event;
    event.setEventCode(code);
    std::vector<Touch*> raw;
    for (const auto& touch : touches) raw.push_back(touch.get());
    event.setTouches(raw);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    if (!_touchEnabled) return;
    // Held for the whole event: handlers may end gestures or remove nodes.
    std::vector<RefPtr<Touch>> touches(event->getTouches().begin(), event->getTouches().end());
    auto entries = ordered([](EventListener* l) { return l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE; });
    for (const auto& touch : touches) {
        if (!touch) continue;
        // Stopping propagation ends one touch's trip; the event's other touches go on.
        event->resetStopped();
        dispatchTouch(touch.get(), event, entries);
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchTouch(Touch* touch, EventTouch* event, const std::vector<Entry>& entries)
{
    const EventTouch::EventCode code = event->getEventCode();
    auto call = [&](const Entry& entry, const std::function<void(Touch*, Event*)>& callback) {
        if (!callback) return;
        event->setCurrentTarget(entry.node.get());
        ++_dispatchDepth;
        callback(touch, event);
        --_dispatchDepth;
        flushCancels();
    };

    if (code == EventTouch::EventCode::BEGAN) {
        for (const Entry& entry : entries) {
            if (!isCallable(entry)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
            event->setCurrentTarget(entry.node.get());
            ++_dispatchDepth;
            bool claimed = listener->onTouchBegan(touch, event);
            --_dispatchDepth;
            // A listener removed or paused by its own handler does not get the claim.
            if (claimed && isCallable(entry)) listener->claim(touch);
            flushCancels();
            if ((claimed && listener->isSwallowTouches()) || event->isStopped()) break;
        }
        return;
    }

    // Moves and ends go to every listener holding the claim, in order: swallowing decided
    // who could claim at began, and nobody may be left holding a touch that is gone.
    const bool ending = code != EventTouch::EventCode::MOVED;
    bool stopped = false;
    for (const Entry& entry : entries) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
        if (!listener->hasClaimed(touch)) continue;
        if (ending) listener->unclaim(touch);
        if (!isCallable(entry)) continue;
        if (code == EventTouch::EventCode::MOVED) {
            if (!stopped) call(entry, listener->onTouchMoved);
        } else if (code == EventTouch::EventCode::ENDED && !stopped) {
            call(entry, listener->onTouchEnded);
        } else {
            // Cancelled, or an end that a handler before this one stopped.
            EventTouch::EventCode saved = event->getEventCode();
            event->setEventCode(EventTouch::EventCode::CANCELLED);
            call(entry, listener->onTouchCancelled);
            event->setEventCode(saved);
        }
        stopped = stopped || event->isStopped();
        if (stopped && !ending) break;
    }
    if (ending) {
        // Claims of listeners not asked now (their node left the running scene) go too.
        for (const auto& listener : _listeners) {
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(listener.get())->unclaim(touch);
            }
        }
    }
}

} // namespace engine
