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
    Vec2 p = m.transformPoint(Vec2(1, 1));
    EXPECT_NEAR(p.x, 10 - 3, 1e-5);
    EXPECT_NEAR(p.y, 20 + 2, 1e-5);
}

TEST(Mat4, InverseUndoesTheTransform)
{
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
    bool ok = true;
    Mat4 inv = Mat4::scale(0, 1).getInversed(&ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(inv.isIdentity());
}

TEST(Mat4, OrthographicMapsTheDesignRectToClipSpace)
{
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
    EXPECT_TRUE(r.containsPoint(Vec2(110, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(110.5f, 60)));
    Rect overlap = r.intersection(Rect(60, 40, 100, 100));
    EXPECT_EQ(overlap, Rect(60, 40, 50, 20));
    EXPECT_EQ(r.intersection(Rect(500, 500, 1, 1)).size, engine::Size::ZERO);
}

} // namespace
