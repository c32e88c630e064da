#pragma once
// One finger on the screen, in design coordinates (y up). The dispatcher keeps one Touch per
// finger from its began to its end, so the object and its id are stable across a gesture.

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create();
    Touch() = default;

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    // Where the finger first came down.
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts a gesture: location, previous and start location all become `location`.
    void setTouchInfo(int id, const Vec2& location);
    // Moves the finger: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
