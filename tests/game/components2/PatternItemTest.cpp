// The pattern brush item under the finger: a stroke takes the colour of the key under its
// touch-down point and paints it inside that area only; powder stamps of a resting finger;
// touches outside the item reach the nodes below.
#include "myComponent/ScribblePatternItem.h"

#include "component/scribble/ScribblePatternNode.h"
#include "game/components/ComponentTestSupport.h"
#include "game/scribble/ScribbleTestSupport.h"
#include "support/TestApp.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <vector>

using namespace engine;
using scribbletest::near;
using scribbletest::readCanvas;
using scribbletest::text;

namespace {

// The item (200 x 100) has its bottom-left corner at (220, 380): its key is red on the left
// half (world x 220..320) and blue on the right half.
const Vec2 kCorner(220, 380);

class PatternItemTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A node under the item that counts the touches reaching it.
        below = Node::create();
        scene->addChild(below);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            return true;
        };
        below->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }
    ScribblePatternItem* item(int pattern)
    {
        ScribblePatternItem* it = ScribblePatternItem::create(pattern);
        EXPECT_NE(it, nullptr);
        if (!it) return nullptr;
        it->setPosition(kCorner);
        scene->addChild(it);
        stepFrames(1);
        return it;
    }
    Color4B at(ScribblePatternItem* it, int x, int y) { return readCanvas(it->getCanvas()).at(x, y); }

    Node* below = nullptr;
    int belowTouches = 0;
};

TEST_F(PatternItemTest, AStrokeKeepsItsTouchDownColourAndStaysInsideThatArea)
{
    ScribblePatternItem* it = item(1);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->getContentSize(), Size(200, 100));
    EXPECT_FALSE(it->getDisplay()->isVisible());
    drag(kCorner + Vec2(30, 50), kCorner + Vec2(180, 50), 10); // from red across into blue
    EXPECT_TRUE(near(at(it, 30, 50), Color4B(255, 0, 0, 255), 3)) << text(at(it, 30, 50));
    EXPECT_TRUE(near(at(it, 90, 50), Color4B(255, 0, 0, 255), 3)) << text(at(it, 90, 50));
    EXPECT_EQ(at(it, 150, 50).a, 0) << "the red stroke does not paint the blue area";
    EXPECT_EQ(at(it, 30, 80).a, 0) << "away from the stroke nothing is painted";

    drag(kCorner + Vec2(170, 20), kCorner + Vec2(40, 20), 10); // from blue back into red
    EXPECT_TRUE(near(at(it, 150, 20), Color4B(0, 0, 255, 255), 3)) << text(at(it, 150, 20));
    EXPECT_EQ(at(it, 60, 20).a, 0);
    EXPECT_EQ(belowTouches, 0) << "touches on the item are its own";

    it->changeDisplayAndPattern(2); // one green area; the paint so far stays
    EXPECT_EQ(it->getPattern(), 2);
    drag(kCorner + Vec2(30, 80), kCorner + Vec2(180, 80), 10);
    EXPECT_TRUE(near(at(it, 150, 80), Color4B(0, 255, 0, 255), 3)) << text(at(it, 150, 80));
    EXPECT_TRUE(near(at(it, 30, 50), Color4B(255, 0, 0, 255), 3));
}

TEST_F(PatternItemTest, TouchesOutsideTheItemOrWithoutAColourKeyReachTheNodesBelow)
{
    ScribblePatternItem* it = item(1);
    ASSERT_NE(it, nullptr);
    tap(Vec2(100, 100));
    tap(kCorner + Vec2(201, 50));
    EXPECT_EQ(belowTouches, 2);
    it->removeFromParent();

    ScribblePatternItem* keyless = item(3); // "3a.png" does not exist
    ASSERT_NE(keyless, nullptr);
    EXPECT_TRUE(logContains("colour key content/DIY/decoration/3a.png could not be loaded"));
    tap(kCorner + Vec2(50, 50));
    EXPECT_EQ(belowTouches, 3);
    EXPECT_EQ(ScribblePatternItem::create(99), nullptr) << "no decoration picture, no item";
}

TEST_F(PatternItemTest, ARestingFingerStampsPowderAtOnceAndEveryHalfSecond)
{
    ScribblePatternItem* it = item(1);
    ASSERT_NE(it, nullptr);
    it->setMode(ScribblePatternItem::POWDER);
    it->setPowderPicture(components::writeFlatPng(tempDir(), "powder.png", 12, 12, Color4B(255, 0, 0, 64)));
    const Vec2 point(40, 40);
    touchBegan(kCorner + point);
    EXPECT_EQ(it->getPowderPoint(), point);
    EXPECT_TRUE(it->isStamping());
    std::vector<int> alpha;
    alpha.push_back(at(it, 40, 40).a);
    step(0.3f);
    alpha.push_back(at(it, 40, 40).a);
    step(0.3f); // the first repeat is due at 0.5 s
    alpha.push_back(at(it, 40, 40).a);
    step(0.5f);
    alpha.push_back(at(it, 40, 40).a);
    EXPECT_GT(alpha[0], 0) << "a stamp at touch-down";
    EXPECT_EQ(alpha[1], alpha[0]);
    EXPECT_GT(alpha[2], alpha[1]);
    EXPECT_GT(alpha[3], alpha[2]);

    touchMoved(kCorner + Vec2(120, 40)); // a real move: one stamp there, the repeat stops
    EXPECT_FALSE(it->isStamping());
    const int moved = at(it, 120, 40).a;
    EXPECT_GT(moved, 0);
    touchEnded(kCorner + Vec2(120, 40));
    EXPECT_EQ(it->getPowderPoint(), Vec2::ZERO);
    step(1.f);
    EXPECT_EQ(at(it, 120, 40).a, moved);
}

TEST_F(PatternItemTest, PowderWithoutAPictureStampsNothing)
{
    ScribblePatternItem* it = item(1);
    ASSERT_NE(it, nullptr);
    it->setMode(ScribblePatternItem::POWDER);
    touchBegan(kCorner + Vec2(40, 40));
    step(0.6f);
    touchEnded(kCorner + Vec2(40, 40));
    EXPECT_TRUE(logContains("no powder picture set"));
    EXPECT_EQ(at(it, 40, 40).a, 0);
}

} // namespace
