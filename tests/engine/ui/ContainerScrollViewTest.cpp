// The story map's scroll view: offsets set and animated within the bounds, drags that move
// the content and stop an animation, the delegate hearing of every scroll.
#include "UiTestSupport.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContainerScrollView.h"

using namespace engine;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ContainerScrollView*) override { ++scrolls; }
};

// Gives each test a fresh horizontal view with bouncing on, already in a running scene. Offsets
// are the container's position relative to the view, so moving on to the strip's right end makes x
// negative.
class ContainerScrollViewTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Scene* scene = uitest::runScene(*this);
        // A 640-wide view over a 2000-wide strip, as the map builds it.
        LayerColor* strip = LayerColor::create(Color4B(0, 0, 0, 0), 2000, 960);
        view = ContainerScrollView::create(Size(640, 960), strip);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // view unchecked.
        ASSERT_NE(view, nullptr);
        view->setDirection(ContainerScrollView::Direction::HORIZONTAL);
        view->setBounceable(true);
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    ContainerScrollView* view = nullptr;
    // The view is given this object's address, so it lives in the fixture and outlasts the test
    // body.
    CountingDelegate delegate;
};

TEST_F(ContainerScrollViewTest, BoundsFollowTheContainer)
{
    EXPECT_EQ(view->getContentSize(), Size(2000, 960));
    // 640 - 2000 = -1360 brings the strip's right end to the view's right edge.
    EXPECT_TRUE(uitest::near(view->minContainerOffset(), Vec2(-1360, 0)));
    EXPECT_TRUE(uitest::near(view->maxContainerOffset(), Vec2(0, 0)));
    view->setContentOffset(Vec2(-500, 0));
    EXPECT_TRUE(uitest::near(view->getContentOffset(), Vec2(-500, 0)));
    // One call, one notice; building the view in SetUp reported nothing.
    EXPECT_EQ(delegate.scrolls, 1);

    // With bouncing off, an offset set directly is clamped: -5000 becomes -1360.
    view->setBounceable(false);
    view->setContentOffset(Vec2(-5000, 0));
    EXPECT_TRUE(uitest::near(view->getContentOffset(), Vec2(-1360, 0)));
}

TEST_F(ContainerScrollViewTest, AnimatedOffsetStopsAtItsBoundsAndANewOneReplacesIt)
{
    view->setContentOffsetInDuration(Vec2(-3000, 0), 1.0f);
    step(0.5f);
    const float half = view->getContentOffset().x;
    // Half of the clamped target -1360, not of the -3000 asked for: the limit applies to the
    // animation's target even though bouncing is on.
    EXPECT_NEAR(half, -680.f, 15.f);
    step(0.6f);
    EXPECT_TRUE(uitest::near(view->getContentOffset(), Vec2(-1360, 0)));
    EXPECT_FALSE(view->isAnimatingOffset());
    EXPECT_GT(delegate.scrolls, 30);

    view->setContentOffsetInDuration(Vec2(0, 0), 5.5f);
    step(0.5f);
    // The first animation has 5 s left here. Were both alive, the older one would go on pulling
    // the offset toward 0 and -250 would not hold.
    view->setContentOffsetInDuration(Vec2(-250, 0), 1.0f);
    step(1.1f);
    EXPECT_TRUE(uitest::near(view->getContentOffset(), Vec2(-250, 0)));
}

TEST_F(ContainerScrollViewTest, DragMovesTheContentAndInterruptsAnAnimation)
{
    view->setContentOffsetInDuration(Vec2(-1360, 0), 2.0f);
    step(0.25f);
    touchBegan(Vec2(400, 400));
    EXPECT_FALSE(view->isAnimatingOffset());
    const float before = view->getContentOffset().x;
    touchMoved(Vec2(380, 400));
    touchMoved(Vec2(300, 400));
    EXPECT_TRUE(view->isDragging());
    // Measured from where the touch began: 300 - 400 = -100, the first 20-point move included.
    EXPECT_NEAR(view->getContentOffset().x, before - 100.f, 0.5f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);  // horizontal only
    touchEnded(Vec2(300, 400));
    // Two seconds leave time for any glide after the release; wherever it stops must be within the
    // bounds.
    step(2.f);
    const float x = view->getContentOffset().x;
    EXPECT_LE(x, 0.f);
    EXPECT_GE(x, -1360.f);
}

TEST_F(ContainerScrollViewTest, PulledPastAnEndItBouncesBack)
{
    touchBegan(Vec2(100, 400));
    touchMoved(Vec2(150, 400));
    touchMoved(Vec2(300, 400));
    // The finger went 200 to the right; asking only for more than 100 leaves room for resistance
    // past the end.
    EXPECT_GT(view->getContentOffset().x, 100.f);  // past the start, content still shown
    touchEnded(Vec2(300, 400));
    step(1.5f);
    EXPECT_TRUE(uitest::near(view->getContentOffset(), Vec2(0, 0)));
}

TEST_F(ContainerScrollViewTest, PictureBeyondTheStartShowsWhilePulledPastIt)
{
    view->getContainer()->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 2000, 960));
    // An extra picture lying left of the container, outside the scrolled extent.
    LayerColor* extra = LayerColor::create(Color4B(0, 0, 255, 255), 300, 960);
    extra->setPosition(-300, 0);
    view->getContainer()->addChild(extra);
    stepFrames(1);
    const Color4B start = readDesignPixel(Vec2(50, 400));
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.g, 50);
    EXPECT_LT(start.b, 50) << "the red picture, not the blue one beyond the start";

    touchBegan(Vec2(100, 400));
    touchMoved(Vec2(120, 400));
    touchMoved(Vec2(260, 400));
    // If the pull of 160 is followed fully, this point shows container x = 50 - 160 = -110, inside
    // the blue picture's -300 to 0. An offset below 50 would still show red.
    const Color4B pulled = readDesignPixel(Vec2(50, 400));
    EXPECT_GT(pulled.b, 200);
    EXPECT_LT(pulled.r, 50);
    EXPECT_LT(pulled.g, 50);
    touchEnded(Vec2(260, 400));
}

} // namespace
