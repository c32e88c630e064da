/*
 * Pins down the conventions of the 2D maths types: the order in which products apply, inverses and
 * their failure flag, inclusive rectangle edges, and the agreement between AffineTransform and
 * Mat4. Results are mostly compared within a tolerance because they are float arithmetic, while
 * values that are merely copied are compared exactly.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Mat4;
using engine::Rect;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;

TEST(Mat4, ComposesTranslateRotateScaleInOrder)
{
    // Scale first, then rotate a quarter turn counter-clockwise, then move.
    Mat4 m = Mat4::translation(10, 20) * Mat4::rotationZ(kPi / 2) * Mat4::scale(2, 3);
    // The rightmost factor acts first: (1, 1) scales to (2, 3), turns to (-3, 2) and moves to (7,
    // 22).
    Vec2 p = m.transformPoint(Vec2(1, 1));
    EXPECT_NEAR(p.x, 10 - 3, 1e-5);
    EXPECT_NEAR(p.y, 20 + 2, 1e-5);
}

TEST(Mat4, InverseUndoesTheTransform)
{
    // The negative x scale mirrors the shape, so the inverse is also tested with a negative
    // determinant.
    Mat4 m = Mat4::translation(-4, 7) * Mat4::rotationZ(0.3f) * Mat4::scale(-2, 0.5f);
    bool ok = false;
    Mat4 inv = m.getInversed(&ok);
    ASSERT_TRUE(ok);
    Vec2 p = inv.transformPoint(m.transformPoint(Vec2(3, -8)));
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, -8, 1e-4);
}

TEST(Mat4, SingularMatrixGivesIdentityAndSaysSo)
{
    // Starts out true, so the check passes only if getInversed writes the flag on failure.
    bool ok = true;
    Mat4 inv = Mat4::scale(0, 1).getInversed(&ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(inv.isIdentity());
}

TEST(Mat4, OrthographicMapsTheDesignRectToClipSpace)
{
    // 0..640 and 0..960 each map to -1..1, so the opposite corners of the rectangle are enough to
    // fix both axes.
    Mat4 m = Mat4::orthographic(0, 640, 0, 960, -1024, 1024);
    Vec2 lowLeft = m.transformPoint(Vec2(0, 0));
    Vec2 topRight = m.transformPoint(Vec2(640, 960));
    EXPECT_NEAR(lowLeft.x, -1, 1e-6);
    EXPECT_NEAR(lowLeft.y, -1, 1e-6);
    EXPECT_NEAR(topRight.x, 1, 1e-6);
    EXPECT_NEAR(topRight.y, 1, 1e-6);
}

TEST(Rect, ContainsItsEdgesAndIntersects)
{
    Rect r(10, 10, 100, 50);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    // The far corner is 10 + 100 and 10 + 50, and it counts as inside.
    EXPECT_TRUE(r.containsPoint(Vec2(110, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(110.5f, 60)));
    // The overlap runs from 60 to 110 in x and from 40 to 60 in y, which gives a size of 50 x 20.
    Rect overlap = r.intersection(Rect(60, 40, 100, 100));
    EXPECT_EQ(overlap, Rect(60, 40, 50, 20));
    // Rectangles that don't meet give a zero size; the origin of the result is not checked.
    EXPECT_EQ(r.intersection(Rect(500, 500, 1, 1)).size, engine::Size::ZERO);
}

} // namespace

namespace {

using engine::AffineTransform;

// Translations get a wider tolerance than the other terms, as larger numbers carry larger float
// errors.
void expectSame(const AffineTransform& t, const AffineTransform& u)
{
    EXPECT_NEAR(t.a, u.a, 1e-5f);
    EXPECT_NEAR(t.b, u.b, 1e-5f);
    EXPECT_NEAR(t.c, u.c, 1e-5f);
    EXPECT_NEAR(t.d, u.d, 1e-5f);
    EXPECT_NEAR(t.tx, u.tx, 1e-4f);
    EXPECT_NEAR(t.ty, u.ty, 1e-4f);
}

TEST(AffineTransform, GoesToAndFromMat4AndMapsPointsAlike)
{
    // Fields run a, b, c, d, tx, ty, with x' = a*x + c*y + tx and y' = b*x + d*y + ty. The point
    // (3, -4) therefore maps to (20, 9.5).
    const AffineTransform t{2.f, 0.5f, -1.f, 3.f, 10.f, 20.f};
    const Mat4 m = t.toMat4();
    // Column-major, with z left alone.
    EXPECT_EQ(m.m[0], 2.f);
    EXPECT_EQ(m.m[1], 0.5f);
    EXPECT_EQ(m.m[4], -1.f);
    EXPECT_EQ(m.m[5], 3.f);
    EXPECT_EQ(m.m[12], 10.f);
    EXPECT_EQ(m.m[13], 20.f);
    EXPECT_EQ(m.m[10], 1.f);
    EXPECT_EQ(AffineTransform::fromMat4(m), t);
    const Vec2 p(3.f, -4.f);
    const Vec2 viaAffine = t.applyToPoint(p);
    const Vec2 viaMatrix = m.transformPoint(p);
    EXPECT_NEAR(viaAffine.x, 2.f * 3.f - 1.f * -4.f + 10.f, 1e-5f);
    EXPECT_NEAR(viaAffine.y, 0.5f * 3.f + 3.f * -4.f + 20.f, 1e-5f);
    EXPECT_NEAR(viaAffine.x, viaMatrix.x, 1e-5f);
    EXPECT_NEAR(viaAffine.y, viaMatrix.y, 1e-5f);
}

TEST(AffineTransform, ConcatMatchesMatrixProductAndInverseUndoes)
{
    const AffineTransform outer{0.f, 1.f, -1.f, 0.f, 5.f, 6.f};
    const AffineTransform inner{2.f, 0.f, 0.f, 4.f, 1.f, -1.f};
    // concat applies its argument first, like the matrix product: the origin goes to (1, -1)
    // through inner, then to (6, 7) through outer.
    expectSame(outer.concat(inner), AffineTransform::fromMat4(outer.toMat4() * inner.toMat4()));
    bool ok = false;
    const AffineTransform back = outer.concat(inner).getInversed(&ok);
    EXPECT_TRUE(ok);
    expectSame(back.concat(outer.concat(inner)), AffineTransform::IDENTITY);
    // The determinant is 1*4 - 2*2 = 0, so there is no inverse. The flag is still true from the
    // call before and has to be overwritten.
    const AffineTransform flat{1.f, 2.f, 2.f, 4.f, 0.f, 0.f};
    expectSame(flat.getInversed(&ok), AffineTransform::IDENTITY);
    EXPECT_FALSE(ok);
}

} // namespace
