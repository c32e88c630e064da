/*
 * Keeps the list of touches a listener has claimed, matched by object identity rather than by
 * finger id and held through RefPtr until they are unclaimed.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::checkAvailable() const
{
    if (!onTouchBegan) {
        LOGE("event", "EventListenerTouchOneByOne.cpp: a touch listener needs onTouchBegan");
        return false;
    }
    return true;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return std::any_of(_claimedTouches.begin(), _claimedTouches.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    // A repeated claim adds no second entry, so the single erase in unclaim is enough to forget
    // the touch.
    if (!hasClaimed(touch)) {
        _claimedTouches.emplace_back(touch);
    }
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch)
{
    auto it = std::find_if(_claimedTouches.begin(), _claimedTouches.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    // Unclaiming a touch that was not claimed does nothing.
    if (it != _claimedTouches.end()) {
        _claimedTouches.erase(it);
    }
}

} // namespace engine
