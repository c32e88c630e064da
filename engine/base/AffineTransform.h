#pragma once
// A 2-D affine transform (a, b, c, d, tx, ty): x' = a*x + c*y + tx, y' = b*x + d*y + ty, the
// form editors and bone files use. Converts to and from the Mat4 that nodes carry; the z row
// and column are dropped on the way in and identity on the way out.

#include "engine/base/Mat4.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static AffineTransform fromMat4(const Mat4& m);
    Mat4 toMat4() const;

    Vec2 applyToPoint(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `inner`: (this * inner)(p) = this(inner(p)).
    AffineTransform concat(const AffineTransform& inner) const;
    // The inverse; identity (and false) when the transform is singular.
    AffineTransform getInversed(bool* ok = nullptr) const;
    bool operator==(const AffineTransform& o) const;

    static const AffineTransform IDENTITY;
};

} // namespace engine
