#pragma once
// A touch phase for one or more fingers that changed together in a frame.

#include "engine/event/Event.h"
#include "engine/event/Touch.h"

#include <vector>

namespace engine {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    // Every touch of this phase; one-by-one listeners are called once per touch.
    const std::vector<Touch*>& getTouches() const { return _touches; }
    // The caller keeps the touches alive while the event is dispatched.
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

} // namespace engine
