/*
 * Stores a corner and a size and derives the edges on demand; the hit tests, overlap and union all
 * work from those edges. Sizes are not normalised, so a negative width puts the maximum edge left
 * of the minimum and containsPoint then fails for every point.
 */
#pragma once
// An axis-aligned rectangle: origin is the bottom-left corner (y grows upwards).

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges included, as a touch on the border of a button still hits it.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting: (0,0,10,10) and (10,0,5,5) give true, although their
    // intersection() has no area.
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The overlap of two rectangles; a zero rectangle when they do not overlap.
    Rect intersection(const Rect& r) const
    {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // The empty result keeps the computed corner and only its size is zero, so test the size
        // rather than comparing with ZERO.
        if (x1 <= x0 || y1 <= y0) {
            return Rect(x0, y0, 0.f, 0.f);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // An empty rectangle still counts as a point: ZERO joined with (5,5,1,1) gives (0,0,6,6).
    Rect unionWithRect(const Rect& r) const
    {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    // Only declared here, as Rect is incomplete inside its own body; the constexpr definition
    // follows the struct.
    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

} // namespace engine
