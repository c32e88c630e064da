// The touch canvas: painting along a finger, and letting touches through when disabled.

#include "ScribbleTestSupport.h"

#include "component/scribble/ScribbleTouchNode.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

using namespace engine;
using namespace scribbletest;

namespace {

// The canvas under test lies over a counting listener, so a test can tell a touch that was claimed
// from one that passed through. Canvas pixels are read back directly, without going through the
// screen.
class ScribbleTouchNodeTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // A canvas over the lower-left 64 x 64 of the screen: canvas = world coordinates.
        canvas = canvasAtOrigin<ScribbleTouchNode>(64, 64);
        canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
        canvas->useTarget(sprite(64, 64, solid(Color4B(255, 255, 255, 255))), Vec2(32, 32));
        scene->addChild(canvas);
        // Behind the canvas: counts the touches that reach it.
        below = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so the count goes up once per touch that gets this far.
        below->onTouchBegan = [this](Touch*, Event*) { ++belowBegan; return true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 5);
        stepFrames(1);
    }
    void TearDown() override
    {
        // The listener's callback captures this fixture and is not tied to any node, so it has to
        // be removed before the fixture goes away.
        Director::getInstance()->getEventDispatcher()->removeEventListener(below);
        CanvasFixture::TearDown();
    }
    // Every stamp halves the alpha of a canvas filled opaque white, so alpha counts stamps.
    void countStamps()
    {
        // The clear makes every pixel start at alpha 255. One half-strength stamp leaves about 128
        // and two leave about 64.
        canvas->getCanvas()->clear(1.f, 1.f, 1.f, 1.f);
        canvas->useBrush(3);
        canvas->setBrushSolid(false, 0.5f);
    }
    ScribbleTouchNode* canvas = nullptr;
    EventListenerTouchOneByOne* below = nullptr;
    int belowBegan = 0;
};

TEST_F(ScribbleTouchNodeTest, ATapStampsTwiceAtThePoint)
{
    countStamps();
    canvas->enable();
    tap(Vec2(30, 30));
    // Touching down and lifting each stamp once at the same point: 255 to 128 to 64.
    EXPECT_NEAR(readCanvas(canvas).at(30, 30).a, 64, 2);
    EXPECT_EQ(belowBegan, 0) << "the claimed touch is swallowed";
}

TEST_F(ScribbleTouchNodeTest, MovesUnderOneUnitStampNothing)
{
    countStamps();
    canvas->enable();
    touchBegan(Vec2(30, 30));
    touchMoved(Vec2(30.5f, 30.5f));
    // This point is about 1.03 from the touch-down but only 0.4 from the previous move, and it
    // still must not stamp.
    touchMoved(Vec2(30.9f, 30.5f));
    // The canvas is read before the finger lifts, because lifting adds a stamp of its own.
    EXPECT_NEAR(readCanvas(canvas).at(30, 30).a, 128, 2) << "only the touch-down stamp";
    touchEnded(Vec2(30.9f, 30.5f));
}

TEST_F(ScribbleTouchNodeTest, ADragPaintsAlongThePath)
{
    canvas->enable();
    drag(Vec2(10, 20), Vec2(50, 20), 8);
    const CanvasPixels px = readCanvas(canvas);
    // The brush is 8 wide and reaches about 4 past each end of the stroke, so 8 to 51 lies within
    // its 6 to 54. A gap between stamps would fail at the first bare x.
    for (int x = 8; x < 52; ++x) ASSERT_EQ(px.at(x, 20).a, 255) << x;
    EXPECT_EQ(px.at(30, 30).a, 0);
}

TEST_F(ScribbleTouchNodeTest, ADisabledCanvasLetsTouchesThrough)
{
    canvas->disable();
    EXPECT_FALSE(canvas->isEnabled());
    tap(Vec2(30, 30));
    EXPECT_EQ(readCanvas(canvas).at(30, 30).a, 0);
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(ScribbleTouchNodeTest, ATouchThatBeganEnabledPaintsToItsEnd)
{
    canvas->enable();
    touchBegan(Vec2(10, 40));
    // Being enabled matters when the touch begins; disabling midway does not cut the stroke short.
    canvas->disable();
    touchMoved(Vec2(30, 40));
    touchEnded(Vec2(50, 40));
    const CanvasPixels px = readCanvas(canvas);
    // No touch event lands on x 20, so the move from 10 to 30 has to fill the path between. At x
    // 50 only the lift can have painted.
    EXPECT_EQ(px.at(20, 40).a, 255);
    EXPECT_EQ(px.at(50, 40).a, 255);
}

} // namespace
