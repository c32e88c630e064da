/*
 * Carries 2-D transforms between the six-float form and Mat4, and composes and inverts them.
 */
#include "engine/base/AffineTransform.h"

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransform::fromMat4(const Mat4& m)
{
    // Column-major: column 0 is the image of x, column 1 of y, column 3 the translation.
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

Mat4 AffineTransform::toMat4() const
{
    // A new Mat4 is the identity, so the entries not set here leave z unchanged.
    Mat4 m;
    m.m[0] = a;
    m.m[1] = b;
    m.m[4] = c;
    m.m[5] = d;
    m.m[12] = tx;
    m.m[13] = ty;
    return m;
}

// With this moving x by 10 and `in` scaling by 2, the result has a = 2 and tx = 10, so x = 3 maps
// to 16.
AffineTransform AffineTransform::concat(const AffineTransform& in) const
{
    return {a * in.a + c * in.b,           b * in.a + d * in.b,
            a * in.c + c * in.d,           b * in.c + d * in.d,
            a * in.tx + c * in.ty + tx,    b * in.tx + d * in.ty + ty};
}

// The linear part is inverted first, then the negated translation is taken through it. Scale 2
// with tx = 10 has det 4 and gives ia = 0.5 and tx = -5, which takes 16 back to 3.
AffineTransform AffineTransform::getInversed(bool* ok) const
{
    const float det = a * d - b * c;
    if (ok) *ok = det != 0.f;
    if (det == 0.f) return IDENTITY;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool AffineTransform::operator==(const AffineTransform& o) const
{
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

} // namespace engine
