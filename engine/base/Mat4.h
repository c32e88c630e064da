#pragma once
// A 4x4 matrix stored column-major, as GL expects. Node transforms are affine 2D
// transforms carried in this form so they can go straight into a shader.

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

struct Mat4 {
    // m[col * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return Mat4{}; }
    static Mat4 translation(float x, float y, float z = 0.f);
    static Mat4 scale(float sx, float sy, float sz = 1.f);
    // Rotation about z by radians, counter-clockwise.
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near,
                             float far);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;

    Vec2 transformPoint(const Vec2& p) const;
    Vec3 transformPoint(const Vec3& p) const;
    // Transforms a direction (no translation).
    Vec2 transformVector(const Vec2& v) const;

    // The inverse; identity (and false) when the matrix is singular.
    Mat4 getInversed(bool* ok = nullptr) const;
    bool isIdentity() const { return *this == Mat4{}; }

    static const Mat4 IDENTITY;
};

} // namespace engine
