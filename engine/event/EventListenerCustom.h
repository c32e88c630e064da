#pragma once
// Listens to the custom events of one name.

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventListenerCustom : public EventListener {
public:
    // Null when the name is empty or the callback is missing.
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return _eventName; }
    bool checkAvailable() const override;

private:
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    void invoke(EventCustom* event) const { if (_callback) _callback(event); }

    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

} // namespace engine
