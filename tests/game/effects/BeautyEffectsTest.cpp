// The bottle and beauty effects on real tools: the eye-mask sets handed out in turn and the
// side the finger takes, the gloss shade read from the tool tag, the wands' late landing on a
// finger that may be gone, the bottle's wait for its spin, and the hair hand-off.
#include "EffectTestSupport.h"

#include "manage/GameData.h"
#include "myeffect/LipGlossEffects.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using namespace effecttest;

namespace {

// Reaches the two hair hand-off flags through the GameData instance, which outlives a single test,
// so the fixture puts them back after each one. The eye-mask tests recognise a picture by its
// size, because each set's pictures are written with their own width.
class BeautyEffectsTest : public EffectFixture {
protected:
    // Both flags go back to false even when a test stops early. A flag left true would make the
    // next hair effect take the hand-off path instead of the plain way home.
    void TearDown() override
    {
        GameData::getInstance()->setUseCut(false);
        GameData::getInstance()->setIsUseGrow(false);
        EffectFixture::TearDown();
    }

    // The set an eye-mask tool shows, read back from its left mask's width.
    static int maskSet(Tool* tool)
    {
        Node* left = tool->getChildByTag(1);
        // Left masks are 10 + n pixels wide, so a width of 12 reads as set 2. A tool without a
        // left mask gives 0, which matches no set and fails the comparison instead of crashing.
        return left ? static_cast<int>(left->getContentSize().width) - 10 : 0;
    }
};

// Four tools are needed for three sets, since only the fourth shows that the turn wraps round.
// Which set comes first is left open: the checks hold for any starting point as long as the order
// is kept.
TEST_F(BeautyEffectsTest, FourEyeMaskToolsInARowShowTheThreeSetsInTurn)
{
    std::vector<int> sets;
    for (int i = 0; i < 4; ++i) {
        // The tools stand 100 units apart, more than their height of 80, so they do not overlap.
        Tool* tool = placeTool("mask", kToolAt + Vec2(0.f, 100.f * i),
                               effects("DefaultEyeMask", "none", "UsingEyeMask", "AfterEyeMask", "ClickEyeMask"));
        sets.push_back(maskSet(tool));
        Node* right = tool->getChildByTag(2);
        ASSERT_NE(right, nullptr);
        // Right masks are 20 + n wide. With set 2 the left is 12 and the right 22, and both
        // subtractions give 2; a mixed pair would differ.
        EXPECT_EQ(static_cast<int>(right->getContentSize().width) - 20, sets.back()) << "a pair of one set";
        EXPECT_EQ(right->getLocalZOrder(), 10);
        EXPECT_EQ(right->getPosition(), Vec2(30.f, 40.f)) << "at the tool's centre";
    }
    // Comparing as sets ignores the order, so a run that starts 2, 3, 1 passes here, while a
    // repeated set among the first three fails.
    EXPECT_EQ(std::set<int>(sets.begin(), sets.begin() + 3), (std::set<int>{1, 2, 3}));
    // Starting from 2: 2 % 3 + 1 is 3, then 3 % 3 + 1 is 1, then 1 % 3 + 1 is 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sets[i + 1], sets[i] % 3 + 1) << "1, 2, 3, 1, ...";
}

// The mask under the finger is hidden through its opacity while the use sprite stands in for it.
// Both masks stay children of the tool throughout, so the pointers taken at the start remain
// usable.
TEST_F(BeautyEffectsTest, UsingTheEyeMaskTakesTheSideUnderTheFingerAndReleasingPutsBothBack)
{
    Tool* tool = placeTool("mask", kToolAt, effects("DefaultEyeMask", "none", "UsingEyeMask", "AfterEyeMask", "none"));
    Node* left = tool->getChildByTag(1);
    Node* right = tool->getChildByTag(2);
    // The tool is 60 wide, so 15 left of its centre is x = 15 in its own space, in the middle of
    // the left half.
    const Vec2 leftHalf = kToolAt + Vec2(-15.f, 0.f);
    touchBegan(leftHalf);
    step(0.35f); // held: using starts with the finger on the left half
    EXPECT_EQ(left->getOpacity(), 0);
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    touchEnded(leftHalf);
    // No step comes between the release and these checks: the after effect must restore everything
    // at once, not by an animation.
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
}

// The digits count only at the very end of the tag, so "g3x" gives nothing, and a bare "9" needs
// no word before it. Shade 0 stands for "no shade", which is why "gloss0" is treated like "gloss";
// "gloss100" is refused as well.
TEST_F(BeautyEffectsTest, TheGlossShadeIsTheNumberThatEndsTheToolTag)
{
    struct Case {
        const char* tag;
        int shade;
    };
    for (const Case& c : {Case{"lipgloss3", 3}, Case{"gloss12", 12}, Case{"9", 9}, Case{"gloss", 0},
                          Case{"gloss0", 0}, Case{"gloss100", 0}, Case{"g3x", 0}}) {
        // Without this, the message logged for an earlier refused tag would still be found for the
        // next accepted one.
        clearLog();
        EXPECT_EQ(lipGlossShade(c.tag), c.shade) << c.tag;
        // Checks both directions: a refused tag must log the message and an accepted one must not.
        EXPECT_EQ(logContains("ends in no shade number"), c.shade == 0) << c.tag;
    }
}

// The two shade pictures have different sizes, so the size of the select sprite tells which one
// was loaded: 7 x 7 during use, 9 x 9 after it.
TEST_F(BeautyEffectsTest, AGlossToolShowsItsShadeWhileUsedAndAfterUse)
{
    Tool* tool = placeTool("lipgloss3", kToolAt,
                           effects("Default_1", "none", "Using_LipGross_EX1", "After_LipGross_EX1", "none"));
    holdAndMove(Vec2(20.f, 20.f));
    EXPECT_EQ(tool->getSelectSprite()->getContentSize(), Size(7.f, 7.f)) << "lip_gross3_s_2.png";
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getScale(), 1.5f);
    touchEnded(kToolAt + Vec2(20.f, 20.f));
    EXPECT_EQ(tool->getSelectSprite()->getContentSize(), Size(9.f, 9.f)) << "lip_gross3_s1.png";
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
}

// The landing callback is scheduled while a finger is down but runs after it has lifted, so it
// must cope with a null current touch. The after effect is "none", so nothing else moves the use
// sprite and any drift would come from the wand.
TEST_F(BeautyEffectsTest, AWandWhoseFingerLiftedBeforeItLandsStaysWhereItIs)
{
    for (const char* name : {"Using_LipGross", "Using_LipGross_EX1"}) {
        Tool* tool = placeTool("lipgloss3", kToolAt, effects("Default_1", "none", name, "none", "none"));
        holdAndMove(Vec2(20.f, 20.f));
        step(0.1f);
        // Only 0.1 s into the flight, well before the landing callback.
        touchEnded(kToolAt + Vec2(20.f, 20.f));
        EXPECT_EQ(tool->getCurrentTouch(), nullptr) << "the ended touch is let go";
        step(1.2f); // the landing callback runs with no finger on the tool
        // Sampled once the landing is over; a wand still following something would have moved half
        // a second later.
        const Vec2 landed = tool->getUseSprite()->getPosition();
        step(0.5f);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), landed) << name;
        nextCase();
    }
}

// Two tools run the same after effect, but only one has run the using effect before it. The
// difference in when they get home is therefore the wait for the spin.
TEST_F(BeautyEffectsTest, TheBottleWaitsForItsSpinBeforeFlyingHome)
{
    Tool* spun = placeTool("spun", kToolAt, effects("DefaultBottleLogic_1", "none", "UsingBottleLogic_1", "AfterBottleLogic_1", "none"));
    Tool* still = placeTool("still", kToolAt + Vec2(0.f, 200.f), effects("DefaultBottleLogic_1", "none", "none", "none", "none"));
    run("UsingBottleLogic_1", spun);
    // The using effect moves the anchor off the centre, so the after effect has to restore the
    // anchor as well as the position.
    EXPECT_EQ(spun->getSelectSprite()->getAnchorPoint(), Vec2(0.5f, 0.736f));
    run("AfterBottleLogic_1", spun);
    run("AfterBottleLogic_1", still);
    step(0.5f);
    EXPECT_EQ(still->getSelectSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "no spin to wait for: home at 0.5 s";
    EXPECT_EQ(still->getSelectSprite()->getPosition(), still->getOriginSelect());
    EXPECT_FALSE(still->isActionLock());
    // The using effect left the sprite 50 to the right of its origin, and it has not started back
    // although the other tool is already home.
    EXPECT_NEAR(spun->getSelectSprite()->getPositionX(), spun->getOriginSelect().x + 50.f, 1.f) << "still waiting";
    EXPECT_TRUE(spun->isActionLock());
    // 1.05 s after both after effects began, the spun bottle has finished waiting and flying too.
    step(0.55f);
    EXPECT_EQ(spun->getSelectSprite()->getPosition(), spun->getOriginSelect());
    EXPECT_EQ(spun->getSelectSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(spun->isActionLock());
}

// Runs the effect three times: without the flag, with it, and again once it has been used up. Only
// the middle run may add an entry to `done`.
TEST_F(BeautyEffectsTest, TheCutHandOffPlaysOnceAndAnnouncesItselfWhenTheCuttingEnds)
{
    std::vector<int> done;
    // The event carries a pointer to an int, so the listener copies the number out during the
    // dispatch.
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "AfterEffectDone", [&](EventCustom* event) { done.push_back(*static_cast<int*>(event->getUserData())); });
    Tool* tool = placeTool("scissors", kToolAt, effects("Default_4", "none", "none", "After_CutHair", "none"));

    run("After_CutHair", tool);
    step(1.5f);
    EXPECT_TRUE(done.empty()) << "no cut to show";
    EXPECT_FALSE(tool->isActionLock());

    GameData* data = GameData::getInstance();
    data->setUseCut(true);
    run("After_CutHair", tool);
    // Checked before any step: the flag is cleared when the effect starts, not when the cutting
    // ends.
    EXPECT_FALSE(data->getUseCut()) << "the hand-off is consumed";
    // 4 x 2 x 0.1 s is 0.8 s, so 0.75 s falls just before the announcement and the next 0.1 s
    // carries the clock past it.
    step(0.75f);
    EXPECT_TRUE(done.empty()) << "four runs of two 0.1 s frames take 0.8 s";
    step(0.1f);
    EXPECT_THAT(done, ::testing::ElementsAre(1));
    // The announcement comes before the tool is home; this leaves time for the way back and the
    // release of the lock.
    step(0.5f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    run("After_CutHair", tool);
    step(1.f);
    EXPECT_THAT(done, ::testing::ElementsAre(1)) << "the next run takes the plain way home";
}

TEST_F(BeautyEffectsTest, TheGrowHandOffStrokesDownAndAnnouncesTwo)
{
    std::vector<int> done;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "AfterEffectDone", [&](EventCustom* event) { done.push_back(*static_cast<int*>(event->getUserData())); });
    // The two variants share the timing but differ in the end: the first leaves the use sprite
    // showing, the second hides it.
    for (const char* name : {"After_GrowStraightHair_EX", "After_GrowStraightHair_EXT"}) {
        Tool* tool = placeTool(name, kToolAt, effects("Default_4", "none", "none", name, "none"));
        // Set again for each variant, because the hand-off uses the flag up.
        GameData::getInstance()->setIsUseGrow(true);
        run(name, tool);
        step(0.65f);
        EXPECT_EQ(done.size(), 1u) << name;
        step(0.5f);
        EXPECT_EQ(tool->getUseSprite()->isVisible(), std::string(name) == "After_GrowStraightHair_EX") << name;
        EXPECT_FALSE(tool->isActionLock()) << name;
        // The listener outlives the loop pass, so the list is emptied to let the next variant
        // count from zero.
        done.clear();
        nextCase();
    }
    EXPECT_FALSE(GameData::getInstance()->getIsUseGrow());
}

} // namespace
