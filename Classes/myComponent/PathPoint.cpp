/*
 * Constructs path points and compares them, stopping at the first of position, destination and
 * crossing that differs.
 */
#include "myComponent/PathPoint.h"

PathPoint::PathPoint(float x, float y, bool isDestination, bool isCross)
    : _position(x, y), _isDestination(isDestination), _isCross(isCross)
{
}

bool PathPoint::operator==(const PathPoint& other) const
{
    return _position == other._position && _isDestination == other._isDestination &&
           _isCross == other._isCross;
}
