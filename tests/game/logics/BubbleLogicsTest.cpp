// The foam logics and the wipers on the face's "foam" bone, driven through the tool manager:
// bubbles only over opaque pixels of the bone's picture, at most one per 0.02 s for Logic_3,
// one per move for the others up to the 151 cap, and wipes of at most 10 bubbles a check,
// only those the finger passes.
#include "LogicTestSupport.h"

#include "component/runtimetool/Logic_2.h"
#include "component/runtimetool/Logic_3.h"
#include "component/runtimetool/Logic_4.h"
#include "game/SpineTestModel.h"
#include "myeffect/MyLogic_2.h"

#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace logictest;

namespace {

// Replaces the picture on the foam bone with one that is half transparent, so a point can lie
// inside the mask's rectangle and still be refused for its pixel. Tools are made inside the tests,
// after this set-up, so their masks come from the new picture.
class BubbleLogicsTest : public LogicFixture {
protected:
    // The foam bone shows a 120 x 60 picture whose upper half is transparent.
    void SetUp() override
    {
        // The base set-up comes first, because the temporary folder and the face used below belong
        // to it.
        LogicFixture::SetUp();
        spinetest::writePicture(tempDir() + "fixtures/logic/foam_half.png", Color4B(0, 0, 0, 0),
                                Color4B(255, 255, 255, 255), 120, 60);
        Sprite* half = Sprite::create("fixtures/logic/foam_half.png");
        ASSERT_NE(half, nullptr);
        Bone* foam = _face->getBone("foam");
        // Takes the place of display 0, and the forced change makes the bone show it even if index
        // 0 is already current.
        foam->addDisplay(half, 0);
        foam->changeDisplayWithIndex(0, true);
        // One frame lets the skeleton take up the new display before a logic measures it.
        stepFrames(1);
    }
    Tool* foamTool(const std::string& logic, const Vec2& at = kToolAt)
    {
        return logicTool(logic, "foam", at, "fixtures/logic/bubble.png");
    }
    // The picture is 60 high, so 15 above or below its centre is the middle of the transparent or
    // opaque half, clear of the border between them.
    Vec2 upperHalf() const { return centreOf("foam") + Vec2(0.f, 15.f); }
    Vec2 lowerHalf() const { return centreOf("foam") + Vec2(0.f, -15.f); }
    // `count` bubbles of the bubble picture whose box corner (their anchor) is at `corner`.
    Vector<Node*> bubblesAt(const Vec2& corner, int count)
    {
        Vector<Node*> bubbles;
        for (int i = 0; i < count; ++i) {
            Sprite* bubble = Sprite::create("fixtures/logic/bubble.png");
            bubble->setPosition(corner);
            _content->addChild(bubble);
            bubbles.pushBack(bubble);
        }
        return bubbles;
    }
};

// The rectangle and the pixel test are separate conditions: the upper half passes the first and
// fails the second.
TEST_F(BubbleLogicsTest, ATransparentPixelOfTheMaskMakesNoBubble)
{
    Tool* tool = foamTool("Logic_5_ext");
    auto* logic = logicOf<Logic_3>(tool);
    EXPECT_TRUE(logic->getMaskRect().containsPoint(upperHalf()));
    EXPECT_FALSE(logic->isInMask(upperHalf()));
    EXPECT_TRUE(logic->isInMask(lowerHalf()));
    const Rect mask = logic->getMaskRect();
    // The picture is opaque down here, so it is the edge rule and not the pixel that refuses this
    // point.
    EXPECT_FALSE(logic->isInMask(Vec2(mask.getMidX(), mask.getMinY()))) << "the bottom edge row lies outside";

    startUsing(tool, upperHalf());
    rub(upperHalf(), 10);
    EXPECT_TRUE(logic->getLogicResults().empty());
    rub(lowerHalf(), 10);
    // The first of these starts in the upper half, where the last move ended.
    EXPECT_EQ(logic->getLogicResults().size(), 9u) << "one on every move that starts over the opaque half";
    touchEnded(_finger);
    EXPECT_EQ(logic->getLogicResults().at(0)->getLocalZOrder(), -1);
}

// The limit is in time, not in moves. A frame is about 0.0167 s, short of 0.02, so the move after
// a bubble is refused and the one after that, at 0.033 s, gets through: 10 moves give 5 bubbles.
TEST_F(BubbleLogicsTest, Logic3BlowsAtMostOneBubbleEveryTwoHundredthsOfASecond)
{
    Tool* tool = foamTool("Logic_3");
    startUsing(tool, lowerHalf());
    // Moves come a frame (1/60 s) apart: the gate re-opens 0.02 s after each bubble.
    rub(lowerHalf(), 10);
    EXPECT_EQ(tool->getLogic()->getLogicResults().size(), 5u) << "every second of ten moves";
    for (int i = 0; i < 5; ++i) {
        // The pause of 0.05 s re-opens the gate. Of the two moves that follow, the first blows and
        // the second comes one frame later and is refused, so five rounds add 5.
        step(0.05f);
        rub(lowerHalf(), 2);
    }
    EXPECT_EQ(tool->getLogic()->getLogicResults().size(), 10u) << "the first move after each pause";
    touchEnded(_finger);
    EXPECT_THAT(namesOf("logic_done"), ::testing::ElementsAre("foam"));
}

// This logic adds a bubble on every move, so 170 moves would pass the cap if it did not hold.
TEST_F(BubbleLogicsTest, TheBubblesCapAt151)
{
    Tool* tool = foamTool("Logic_1_ext");
    startUsing(tool, lowerHalf());
    rub(lowerHalf(), 170);
    touchEnded(_finger);
    EXPECT_EQ(tool->getLogic()->getLogicResults().size(), 151u);
    tool->getLogic()->clearResults();
    // The list must be empty at once, with no step in between.
    EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
}

// The mask's size comes from the bone's scale. A negative scale must still give a positive size,
// and a picture without area must give no mask, so that rubbing the bone blows nothing.
TEST_F(BubbleLogicsTest, AMirroredOrFlatBoneGivesNoNegativeOrEmptyMask)
{
    Tool* mirrored = logicTool("Logic_1_ext", "mirror", kToolAt, "fixtures/logic/bubble.png");
    const Rect mask = logicOf<Logic_3>(mirrored)->getMaskRect();
    EXPECT_EQ(mask.size, Size(40.f, 20.f)) << "the size of the scale counts, not its sign";
    // The message must come from making the flat tool, so what the mirrored one may have logged is
    // dropped first.
    clearLog();
    Tool* flat = logicTool("MyLogic_1", "flat", kToolAt + Vec2(150.f, 0.f), "fixtures/logic/bubble.png");
    EXPECT_TRUE(logContains("bone flat has an empty picture; no bubble mask"));
    startUsing(flat, centreOf("flat"));
    rub(centreOf("flat"), 5);
    touchEnded(_finger);
    EXPECT_TRUE(flat->getLogic()->getLogicResults().empty());
}

// Each logic gets 14 bubbles under the finger and 3 far off, 17 in all. The first check takes 10
// and leaves 7, the second takes the last 4 near ones and leaves the 3 far ones.
TEST_F(BubbleLogicsTest, AWipeTakesAtMostTenBubblesAndOnlyThoseTheFingerPasses)
{
    const Vec2 spot = centreOf("cheek_l");
    struct Case {
        const char* logic;
        // Seconds between two wiping checks; stepping by this much brings exactly one more check.
        float interval;
    };
    float x = kToolAt.x;
    for (const Case& c : {Case{"Logic_4", 0.3f}, Case{"MyLogic_e4", 0.1f}, Case{"Logic_2_ext", 0.1f}}) {
        Tool* wiper = logicTool(c.logic, "lip", Vec2(x, kToolAt.y));
        x += 150.f;
        // A bubble is anchored at its box corner, so shifting the corner by 12 down and left puts
        // the finger inside the box.
        Vector<Node*> near = bubblesAt(spot - Vec2(12.f, 12.f), 14);
        Vector<Node*> far = bubblesAt(spot + Vec2(150.f, 0.f), 3);
        OperateLogic* logic = wiper->getLogic();
        for (Node* n : near) logic->addResult(n);
        for (Node* n : far) logic->addResult(n);

        startUsing(wiper, spot);
        rub(spot, 2);
        step(c.interval);
        EXPECT_EQ(logic->getLogicResults().size(), 7u) << c.logic << ": ten of the fourteen";
        step(c.interval);
        EXPECT_EQ(logic->getLogicResults().size(), 3u) << c.logic;
        for (Node* n : far) EXPECT_TRUE(logic->getLogicResults().contains(n)) << c.logic;
        touchEnded(_finger);
        // A wiped bubble leaves the result list at once but stays on the stage while it shrinks,
        // so its parent is checked only after this wait.
        step(0.5f);
        for (Node* n : near) EXPECT_EQ(n->getParent(), nullptr) << c.logic << " shrunk and gone";
        for (Node* n : far) EXPECT_NE(n->getParent(), nullptr) << c.logic;
    }
}

// The reach is a square and not a circle: the bubble at (49, 49) is about 69 units away in a
// straight line and must still go, while (51, 51) is out on both axes.
TEST_F(BubbleLogicsTest, TheSquareSpongeWipesWithinFiftyUnitsOfTheFinger)
{
    Tool* sponge = logicTool("MyLogic_2_Rect", "lip");
    const Vec2 spot = centreOf("cheek_l");
    Vector<Node*> inside = bubblesAt(spot + Vec2(49.f, 49.f), 1);
    Vector<Node*> outside = bubblesAt(spot + Vec2(51.f, 51.f), 1);
    Vector<Node*> handed;
    handed.pushBack(inside.at(0));
    handed.pushBack(outside.at(0));
    auto* logic = logicOf<MyLogic_2_Rect>(sponge);
    logic->addNode(handed);
    // The second call hands over the same two nodes, which must not be listed twice.
    logic->addNode(handed);
    EXPECT_EQ(handed.size(), 2u) << "the given list is left as it is";
    EXPECT_EQ(logic->getLogicResults().size(), 2u) << "no duplicates";

    startUsing(sponge, spot);
    // No rubbing here: the check runs on its timer while the finger rests.
    step(0.1f);
    touchEnded(_finger);
    EXPECT_FALSE(logic->getLogicResults().contains(inside.at(0)));
    EXPECT_TRUE(logic->getLogicResults().contains(outside.at(0)));
    EXPECT_THAT(namesOf("logic_begin"), ::testing::ElementsAre("lip"));
    EXPECT_THAT(namesOf("logic_done"), ::testing::ElementsAre("lip"));
}

// Unlike the square sponge, this one empties the list it is given. The same bubbles then sit in
// the results of two logics, and wiping through one must leave the other able to clear its own
// list.
TEST_F(BubbleLogicsTest, TheFoamSpongeTakesOverTheBubblesItIsHanded)
{
    Tool* foam = foamTool("MyLogic_5");
    startUsing(foam, lowerHalf());
    rub(lowerHalf(), 5);
    touchEnded(_finger);
    // A copy of the foam's list, so emptying it in addNode does not touch the foam's own results.
    Vector<Node*> bubbles = foam->getLogic()->getLogicResults();
    ASSERT_EQ(bubbles.size(), 5u);
    EXPECT_EQ(bubbles.at(0)->getLocalZOrder(), 10);

    Tool* sponge = logicTool("MyLogic_2", "lip", kToolAt + Vec2(150.f, 0.f));
    logicOf<MyLogic_2>(sponge)->addNode(bubbles);
    EXPECT_TRUE(bubbles.empty()) << "the given list is emptied";
    // Both lists hold the bubbles now; wiping them through the sponge is safe for the foam's.
    // Inside every bubble's box (its corner is the bubble's anchor).
    const Vec2 inBoxes = lowerHalf() + Vec2(10.f, 10.f);
    startUsing(sponge, inBoxes);
    rub(inBoxes, 2);
    step(0.2f);
    touchEnded(_finger);
    step(0.5f);
    EXPECT_TRUE(sponge->getLogic()->getLogicResults().empty());
    // The foam still lists bubbles that the sponge has already taken off the stage; clearing them
    // must work, and the last step lets anything it started run out.
    foam->getLogic()->clearResults();
    step(0.5f);
}

} // namespace
