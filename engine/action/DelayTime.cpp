/*
 * Lets time pass without touching the target: update is empty, and clone and reverse both give a
 * new delay of the same duration.
 */
#include "engine/action/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime();
    return autoreleaseOrDelete(action, action->initWithDuration(duration));
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

} // namespace engine
