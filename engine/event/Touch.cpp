/*
 * Creates touches and tracks their positions; setTouchInfo fixes the start location and moveTo
 * leaves it alone.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create()
{
    auto* touch = new Touch();
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, const Vec2& location)
{
    _id = id;
    _location = location;
    _previousLocation = location;
    _startLocation = location;
}

void Touch::moveTo(const Vec2& location)
{
    // Must come before the overwrite, or getDelta would be zero.
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
