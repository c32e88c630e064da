#pragma once
// One point of a mover's path: a position in design units, whether a move may end there (a
// destination) and whether it is a crossing. Points compare equal when all three agree.

#include "engine/base/Vec2.h"

class PathPoint {
public:
    PathPoint() = default;
    PathPoint(float x, float y, bool isDestination, bool isCross);
    PathPoint(const PathPoint&) = default;
    PathPoint& operator=(const PathPoint&) = default;
    virtual ~PathPoint() = default;

    virtual bool getIsDestination() const { return _isDestination; }
    virtual void setIsDestination(bool on) { _isDestination = on; }
    virtual bool getIsCross() const { return _isCross; }
    virtual void setIsCross(bool on) { _isCross = on; }

    bool operator==(const PathPoint& other) const;
    bool operator!=(const PathPoint& other) const { return !(*this == other); }
    const engine::Vec2& getPosition() const { return _position; }
    void setPosition(const engine::Vec2& position) { _position = position; }

private:
    engine::Vec2 _position;
    bool _isDestination = false;
    bool _isCross = false;
};
