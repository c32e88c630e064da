// The map's background strip: pictures laid end to end, the extra pictures beyond both ends
// shown while the strip bounces past them, nodes that scroll with it, and pictures that
// arrive from the background loader.
#include "myComponent/CycleScrollView.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"
#include "util/QKVisibleRect.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using components::near;

namespace {

// Any two of these colours differ in some channel by far more than the default tolerance of 3 in
// near(), so one pixel tells which picture lies there.
const Color4B kRed(230, 30, 30, 255);
const Color4B kGreen(30, 200, 40, 255);
const Color4B kBlue(20, 40, 220, 255);
const Color4B kYellow(240, 220, 20, 255);

// A strip that loads in the background from its first call on, as a screen that switched
// the async load on before the pictures were read would.
class AsyncStrip : public CycleScrollView {
public:
    // Two-step creation of its own, so that the init below runs on an AsyncStrip. A failed init
    // gives back the reference from new; otherwise autorelease takes it over, and the strip needs
    // a parent to stay alive.
    static AsyncStrip* create(const std::vector<std::string>& paths)
    {
        auto* strip = new AsyncStrip();
        if (!strip->init(paths, Direction::HORIZONTAL)) {
            strip->release();
            return nullptr;
        }
        strip->autorelease();
        return strip;
    }
    bool init(const std::vector<std::string>& paths, Direction direction) override
    {
        // Has to precede the base init, which already reads the first picture.
        setAsyncLoad(true);
        return CycleScrollView::init(paths, direction);
    }
};

// Red is wider than the 640 screen and covers it alone. Laid in order, red, green and blue end at
// 700, 1200 and 1500.
class CycleScrollViewTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        QKVisibleRect::setupVisibleRect(640.f, 960.f);
        _red = components::writeFlatPng(tempDir(), "red.png", 700, 960, kRed);
        _green = components::writeFlatPng(tempDir(), "green.png", 500, 960, kGreen);
        _blue = components::writeFlatPng(tempDir(), "blue.png", 300, 960, kBlue);
        _yellow = components::writeFlatPng(tempDir(), "yellow.png", 300, 960, kYellow);
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value, so
    // callers check for null themselves. The strip is in the scene and has been through one frame
    // when it is returned.
    CycleScrollView* strip(const std::vector<std::string>& paths)
    {
        CycleScrollView* view = CycleScrollView::create(paths, CycleScrollView::Direction::HORIZONTAL);
        EXPECT_NE(view, nullptr);
        if (view) scene->addChild(view);
        stepFrames(1);
        return view;
    }

    std::string _red, _green, _blue, _yellow;
};

TEST_F(CycleScrollViewTest, PicturesLieEndToEndOnTheMiddleLineAndAMissingOneLeavesNoGap)
{
    CycleScrollView* view = strip({_red, tempDir() + "missing.png", _green});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getBgSprites().size(), 2u);
    EXPECT_EQ(view->getBgSprites()[0]->getPosition(), Vec2(0, 480));
    EXPECT_EQ(view->getBgSprites()[1]->getPosition(), Vec2(700, 480));
    EXPECT_EQ(view->getBgSprites()[1]->getAnchorPoint(), Vec2(0, 0.5f));
    // The cursor is the x where the next picture would start: 700 + 500, with nothing added for
    // the missing one.
    EXPECT_EQ(view->getXCursor(), 1200);
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(1200, 960));
    EXPECT_EQ(view->getScrollView()->getContentSize(), Size(1200, 960));
    EXPECT_TRUE(logContains("missing.png"));

    EXPECT_TRUE(near(readDesignPixel(Vec2(100, 400)), kRed));
    // Screen x 100 becomes strip x 1100, inside green's 700 to 1200. At -560, where the strip's
    // end meets the screen's right edge, it would be 660 and still red.
    view->getScrollView()->setContentOffset(Vec2(-1000, 0));
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(Vec2(100, 400)), kGreen));
}

TEST_F(CycleScrollViewTest, EachWidthIsCutToAWholeNumber)
{
    CycleScrollView* view = strip({});
    ASSERT_NE(view, nullptr);
    // 900.6 counts as 900, so two pictures reach 1800. Cutting only their sum, 1801.2, would give
    // 1801.
    for (int expected : {900, 1800}) {
        Node* picture = Node::create();
        picture->setContentSize(Size(900.6f, 960));
        view->addContainerBgChild(picture);
        EXPECT_EQ(view->getXCursor(), expected);
    }
    EXPECT_EQ(view->getBgSprites()[1]->getPositionX(), 900.f);
    EXPECT_EQ(view->getContainer()->getContentSize().width, 1800.f);
    EXPECT_EQ(view->getScrollView()->getContentSize().width, 1800.f);
}

TEST_F(CycleScrollViewTest, ExtraPicturesLieJustOutsideTheEndsAndShowWhileBouncing)
{
    CycleScrollView* bare = strip({});
    ASSERT_NE(bare, nullptr);
    // Before any background the container still has the strip's own size.
    bare->addExtraRight(_yellow);
    ASSERT_NE(bare->getExtraRight(), nullptr);
    EXPECT_EQ(bare->getExtraRight()->getPosition(), Vec2(640, 480));
    bare->removeFromParent();

    CycleScrollView* view = strip({_red, _green});
    ASSERT_NE(view, nullptr);
    view->addExtraLeft(_blue);
    view->addExtraRight(_yellow);
    ASSERT_NE(view->getExtraLeft(), nullptr);
    EXPECT_EQ(view->getExtraLeft()->getPosition(), Vec2(0, 480));
    // Anchored by its right edge at x 0, the left extra ends exactly where the strip begins; the
    // right extra mirrors this at 1200.
    EXPECT_EQ(view->getExtraLeft()->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(view->getExtraRight()->getPosition(), Vec2(1200, 480));
    EXPECT_EQ(view->getExtraRight()->getAnchorPoint(), Vec2(0, 0.5f));
    // A second call re-textures the same sprite.
    Sprite* left = view->getExtraLeft();
    view->addExtraLeft(_yellow);
    EXPECT_EQ(view->getExtraLeft(), left);
    view->addExtraLeft(_blue);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(Vec2(50, 400)), kRed));

    // Pulled past the start, the extra-left picture shows; released, the strip comes back.
    touchBegan(Vec2(100, 400));
    // The finger travels 160 in all. Blue shows at x 50 once the strip's start has been pulled
    // beyond 50, and its 300 width is enough to reach back past the screen's left edge.
    touchMoved(Vec2(120, 400));
    touchMoved(Vec2(260, 400));
    EXPECT_TRUE(near(readDesignPixel(Vec2(50, 400)), kBlue));
    touchEnded(Vec2(260, 400));
    // Gives the released strip time to bounce back to its start.
    step(1.5f);
    EXPECT_TRUE(near(readDesignPixel(Vec2(50, 400)), kRed));

    // At the far end and pulled further, the extra-right picture shows.
    view->getScrollView()->setContentOffset(Vec2(-560, 0));
    stepFrames(1);
    // The offset -560 is 640 - 1200, the strip's end at the screen's right edge. Screen x 600 is
    // then strip x 1160, still green; it takes more than 40 of further pull to bring yellow there.
    EXPECT_TRUE(near(readDesignPixel(Vec2(600, 400)), kGreen));
    touchBegan(Vec2(500, 400));
    touchMoved(Vec2(480, 400));
    touchMoved(Vec2(340, 400));
    EXPECT_TRUE(near(readDesignPixel(Vec2(600, 400)), kYellow));
    touchEnded(Vec2(340, 400));
}

TEST_F(CycleScrollViewTest, AMissingExtraPictureLogsAndChangesNothing)
{
    CycleScrollView* view = strip({_red});
    ASSERT_NE(view, nullptr);
    // Counted before the calls, so that a sprite left behind by a failed load would show as a
    // difference.
    const size_t children = view->getContainer()->getChildrenCount();
    view->addExtraLeft("content/none_left.png");
    view->addExtraRight("content/none_right.png");
    EXPECT_EQ(view->getExtraLeft(), nullptr);
    EXPECT_EQ(view->getExtraRight(), nullptr);
    EXPECT_EQ(view->getContainer()->getChildrenCount(), children);
    EXPECT_TRUE(logContains("none_left.png"));
    EXPECT_TRUE(logContains("none_right.png"));
    stepFrames(1);
}

class CycleScrollViewTallTest : public CycleScrollViewTest {
protected:
    // The width ratio is 1, so the visible height is 1136 and the offset (1136 - 960) / 2 = 88.
    // The node placed at y 300 below therefore ends at 388.
    Size frameSize() const override { return Size(640.f, 1136.f); }
};

TEST_F(CycleScrollViewTallTest, NodesOnTheStripKeepTheirXAndAreRaisedByTheDesignOffset)
{
    const float raise = QKVisibleRect::getDesignOffset().y;
    ASSERT_GT(raise, 0.f) << "a taller screen than the design has a vertical design offset";
    CycleScrollView* view = strip({_red});
    ASSERT_NE(view, nullptr);
    Node* place = Node::create();
    place->setPosition(Vec2(250, 300));
    view->addChildToContainer(place);
    EXPECT_EQ(place->getParent(), view->getContainer());
    EXPECT_EQ(place->getPosition(), Vec2(250, 300 + raise));

    const size_t children = view->getContainer()->getChildrenCount();
    view->addChildToContainer(nullptr);
    EXPECT_TRUE(logContains("Child node can not be none!"));
    EXPECT_EQ(view->getContainer()->getChildrenCount(), children);
}

TEST_F(CycleScrollViewTest, PicturesPastTheScreenWidthArriveFromTheLoaderInOrder)
{
    AsyncStrip* view = AsyncStrip::create({_red, _green});
    ASSERT_NE(view, nullptr);
    scene->addChild(view);
    // The first picture fills the screen at once; the second follows from the loader.
    ASSERT_EQ(view->getBgSprites().size(), 1u);
    // The limit of 120 frames keeps a picture that never arrives from hanging the test; the size
    // check that follows fails instead.
    for (int frame = 0; frame < 120 && view->getBgSprites().size() < 2; ++frame) stepFrames(1);
    ASSERT_EQ(view->getBgSprites().size(), 2u);
    EXPECT_EQ(view->getBgSprites()[1]->getPosition(), Vec2(700, 480));
    EXPECT_EQ(view->getXCursor(), 1200);
}

TEST_F(CycleScrollViewTest, AStripDestroyedWhileItsPicturesLoadIsNotTouchedWhenTheyArrive)
{
    AsyncStrip* view = AsyncStrip::create({_red, _green, _blue});
    ASSERT_NE(view, nullptr);
    scene->addChild(view);
    view->removeFromParent(); // the last reference: the strip is gone
    // A second of running gives the loader time to deliver the remaining pictures while their
    // strip no longer exists.
    step(1.f);
    // A later strip of the same pictures still gets them all.
    AsyncStrip* again = AsyncStrip::create({_red, _green, _blue});
    scene->addChild(again);
    for (int frame = 0; frame < 120 && again->getBgSprites().size() < 3; ++frame) stepFrames(1);
    EXPECT_EQ(again->getBgSprites().size(), 3u);
}

} // namespace
