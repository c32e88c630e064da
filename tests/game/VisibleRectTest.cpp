/*
 * Checks how QKVisibleRect fits the 640 x 960 design to frames of other shapes and where it then
 * places nodes, points and rectangles. The fixture starts the app and then calls setupVisibleRect,
 * whose results the static getters hand back, so the setup has to come before any placement.
 * Derived fixtures change only the frame size, one wider than the design and one taller. The empty
 * frame is made inside its own test, which runs the setup a second time.
 */
#include "support/TestApp.h"

#include "util/QKVisibleRect.h"

#include "engine/director/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Node.h"

#include <cmath>

using namespace engine;

namespace {
struct Placement {
    BorderType bx, by;
    Vec2 given;
    Vec2 expected;
};

RefPtr<Node> box()
{
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100.f, 50.f));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    return node;
}
} // namespace

class VisibleRectTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Has to follow the base SetUp, because it works from the frame size of the view that a
        // subclass may have changed through frameSize().
        QKVisibleRect::setupVisibleRect(640.f, 960.f);
    }
};

class VisibleRectWideTest : public VisibleRectTest {
protected:
    // The height gives the smaller ratio, 1024 / 960 against 768 / 640, so 960 stays and the width
    // becomes 960 * 768 / 1024 = 720.
    Size frameSize() const override { return Size(768.f, 1024.f); }
};

TEST_F(VisibleRectTest, DesignAspectFrameHasNoOffset)
{
    EXPECT_EQ(QKVisibleRect::getRealDesignSize(), Size(640.f, 960.f));
    EXPECT_EQ(QKVisibleRect::getDesignOffset(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(QKVisibleRect::getRealDesignScale(), 1.f);
    EXPECT_EQ(QKVisibleRect::getDesignCenter(), Vec2(320.f, 480.f));
    RefPtr<Node> node = box();
    // Border flags measure to the near edge of the 100 x 50 box, whose anchor is its centre: left
    // 10 + 50 = 60, bottom 20 + 25 = 45, right 640 - 10 - 50 = 580, top 960 - 20 - 25 = 915.
    for (Placement p : {Placement{kBorderCenter, kBorderCenter, Vec2(10, 20), Vec2(10, 20)},
                        Placement{kBorderLeft, kBorderBottom, Vec2(10, 20), Vec2(60, 45)},
                        Placement{kBorderRight, kBorderTop, Vec2(10, 20), Vec2(580, 915)}}) {
        QKVisibleRect::setPosition(node.get(), p.given, p.bx, p.by);
        EXPECT_EQ(node->getPosition(), p.expected);
    }
}

TEST_F(VisibleRectWideTest, WiderFrameWidensTheDesignAndPlacesByEachFlag)
{
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().width, 720.f, 0.01f);
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().height, 960.f, 0.01f);
    EXPECT_NEAR(QKVisibleRect::getDesignOffset().x, 40.f, 0.01f);
    EXPECT_NEAR(QKVisibleRect::getDesignOffset().y, 0.f, 0.01f);
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, 720.f, 0.01f);

    RefPtr<Node> node = box();
    // setPosition: 3 acts as centre, 6 as left; on y 24 acts as bottom.
    for (Placement p : {Placement{kBorderCenter, kBorderCenter, Vec2(10, 20), Vec2(50, 20)},
                        Placement{kBorderLeft, kBorderBottom, Vec2(10, 20), Vec2(60, 45)},
                        Placement{kBorderRight, kBorderTop, Vec2(20, 20), Vec2(650, 915)},
                        Placement{BorderType(3), BorderType(24), Vec2(10, 20), Vec2(50, 45)},
                        Placement{BorderType(6), kBorderNone, Vec2(10, 20), Vec2(60, 20)},
                        Placement{kBorderNone, kBorderNone, Vec2(10, 20), Vec2(10, 20)}}) {
        // Centre adds the offset, 10 + 40 = 50, while right measures from the widened edge, 720 -
        // 20 - 50 = 650.
        QKVisibleRect::setPosition(node.get(), p.given, p.bx, p.by);
        EXPECT_NEAR(node->getPosition().x, p.expected.x, 0.01f) << p.bx << "," << p.by;
        EXPECT_NEAR(node->getPosition().y, p.expected.y, 0.01f) << p.bx << "," << p.by;
    }
    // Bare points: left and bottom leave the value as it is.
    Vec2 corner = QKVisibleRect::getPosition(10, 20, kBorderRight, kBorderTop);
    EXPECT_NEAR(corner.x, 710.f, 0.01f);
    EXPECT_NEAR(corner.y, 940.f, 0.01f);
    EXPECT_EQ(QKVisibleRect::getPosition(10, 20, kBorderLeft, kBorderBottom), Vec2(10, 20));
    // Adapted: centre keeps the design-area place, right keeps the distance to the right edge,
    // 3 acts as left and y 24 as top.
    for (Placement p : {Placement{kBorderCenter, kBorderCenter, Vec2(600, 900), Vec2(640, 900)},
                        Placement{kBorderRight, kBorderTop, Vec2(600, 900), Vec2(680, 900)},
                        Placement{kBorderLeft, kBorderBottom, Vec2(30, 40), Vec2(30, 40)},
                        Placement{BorderType(3), BorderType(24), Vec2(30, 40), Vec2(30, 40)}}) {
        // x 600 lies 40 from the design's right edge, so right gives 720 - 40 = 680, while centre
        // gives 600 + 40 = 640. The y values stay because the vertical offset is 0.
        Vec2 got = QKVisibleRect::getPositionAdapted(p.given, p.bx, p.by);
        EXPECT_NEAR(got.x, p.expected.x, 0.01f);
        EXPECT_NEAR(got.y, p.expected.y, 0.01f);
    }
    Rect moved = QKVisibleRect::getRectAdapted(Rect(600, 900, 10, 10), kBorderRight, kBorderCenter);
    EXPECT_NEAR(moved.origin.x, 680.f, 0.01f);
    EXPECT_EQ(moved.size, Size(10, 10));
    Rect range = QKVisibleRect::getMoveRect(node.get());
    EXPECT_NEAR(range.origin.x, 50.f, 0.01f);
    EXPECT_NEAR(range.size.width, 670.f, 0.01f);
}

TEST_F(VisibleRectTest, EmptyFrameFallsBackToTheDesignSize)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    // The fixture's setup already ran with a full frame, so it has to run again below to meet the
    // zero size.
    view->setFrameSize(0.f, 0.f);
    QKVisibleRect::setupVisibleRect(640.f, 960.f);
    EXPECT_EQ(QKVisibleRect::getRealDesignSize(), Size(640.f, 960.f));
    EXPECT_FALSE(std::isnan(QKVisibleRect::getDesignOffset().x));
    EXPECT_FLOAT_EQ(QKVisibleRect::getRealDesignScale(), 1.f);
    EXPECT_TRUE(logContains("frame size"));
    view->setFrameSize(640.f, 960.f);
}

class VisibleRectTallTest : public VisibleRectTest {
protected:
    // Here the width gives the smaller ratio, 1080 / 640 = 1.6875. So 640 stays, the height
    // becomes 1920 / 1.6875 = 1137.78, and the offset is half of the extra 177.78.
    Size frameSize() const override { return Size(1080.f, 1920.f); }
};

TEST_F(VisibleRectTallTest, TallerFrameHeightensTheDesignAndKeepsTopDistances)
{
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().width, 640.f, 0.01f);
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().height, 1137.78f, 0.01f);
    EXPECT_NEAR(QKVisibleRect::getDesignOffset().y, 88.89f, 0.01f);
    // The scale is in design units per frame pixel, hence the reciprocal.
    EXPECT_NEAR(QKVisibleRect::getRealDesignScale(), 1.f / 1.6875f, 1e-5f);
    EXPECT_EQ(QKVisibleRect::getFrameSize(), Size(1080.f, 1920.f));
    // 60 units below the design's top edge stays 60 units below the visible top edge.
    Vec2 top = QKVisibleRect::getPositionAdapted(Vec2(320.f, 900.f), kBorderCenter, kBorderTop);
    EXPECT_NEAR(1137.78f - top.y, 60.f, 0.01f);
    Vec2 bottom = QKVisibleRect::getPositionAdapted(Vec2(320.f, 60.f), kBorderCenter, kBorderBottom);
    EXPECT_NEAR(bottom.y, 60.f, 0.01f);
}
