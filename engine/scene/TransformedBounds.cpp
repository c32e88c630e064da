/*
 * Transforms a rectangle's four corners and returns the smallest axis-aligned box around them; the
 * size overload supplies a rectangle at the origin.
 */
#include "engine/scene/TransformedBounds.h"

#include <algorithm>

namespace engine {

Rect transformedBounds(const Mat4& transform, const Rect& rect)
{
    // Rotation can make any corner the extreme one. A 2 x 1 rectangle at the origin turned 90
    // degrees counterclockwise spans x -1 to 0 and y 0 to 2, giving a 1 x 2 box at (-1, 0).
    const Vec2 corners[4] = {transform.transformPoint(Vec2(rect.getMinX(), rect.getMinY())),
                             transform.transformPoint(Vec2(rect.getMaxX(), rect.getMinY())),
                             transform.transformPoint(Vec2(rect.getMinX(), rect.getMaxY())),
                             transform.transformPoint(Vec2(rect.getMaxX(), rect.getMaxY()))};
    // Starting from a corner and not from zero keeps the origin out of a box that lies away from
    // it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect transformedBounds(const Mat4& transform, const Size& size)
{
    return transformedBounds(transform, Rect(0.f, 0.f, size.width, size.height));
}

} // namespace engine
