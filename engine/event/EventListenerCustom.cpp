/*
 * Builds listeners from one event name and one callback, refusing an incomplete pair at creation,
 * so a listener made here starts out passing checkAvailable.
 */
#include "engine/event/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    // A std::function converts to false while it holds no target, so an unset callback is caught
    // here.
    if (eventName.empty() || !callback) {
        LOGE("event", "EventListenerCustom.cpp: a custom listener needs a name and a callback (name \"%s\")",
             eventName.c_str());
        return nullptr;
    }
    auto* listener = new EventListenerCustom();
    listener->_eventName = eventName;
    listener->_callback = callback;
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::checkAvailable() const { return !_eventName.empty() && _callback; }

} // namespace engine
