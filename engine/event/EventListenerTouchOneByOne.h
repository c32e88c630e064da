#pragma once
// Touches one finger at a time. onTouchBegan answers whether the listener claims the touch;
// only a claimed touch is followed by moved, ended or cancelled. A swallowing listener that
// claims a touch keeps it from the listeners after it.

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

#include <functional>
#include <vector>

namespace engine {

class Event;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // May be changed at any time; it decides at the next touch began.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override;

    // The touches this listener claimed and that have not ended yet.
    const std::vector<RefPtr<Touch>>& getClaimedTouches() const { return _claimedTouches; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);

    bool _swallowTouches = false;
    std::vector<RefPtr<Touch>> _claimedTouches;
};

} // namespace engine
