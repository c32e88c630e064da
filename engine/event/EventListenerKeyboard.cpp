/*
 * Creates keyboard listeners with both callbacks unset; the caller assigns at least one before
 * registering, because checkAvailable logs an error and fails while both are empty.
 */
#include "engine/event/EventListenerKeyboard.h"

#include "engine/base/Log.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const
{
    if (!onKeyPressed && !onKeyReleased) {
        LOGE("event", "EventListenerKeyboard.cpp: a keyboard listener needs onKeyPressed or onKeyReleased");
        return false;
    }
    return true;
}

} // namespace engine
