// The zone logics on the heroine's spa skeleton, driven through the tool manager: rubbing
// progress in the upper screen zone, foam bubbles over a mask, the towel, the tweezers' timed
// pinches and the curl chooser's alpha test, including two choosers sharing their masks.
#include "SkeletonLogicSupport.h"

#include "myeffect/MySpineLogic_1.h"
#include "myeffect/MySpineLogic_2.h"
#include "myeffect/MySpineLogic_Pop.h"
#include "myeffect/SpineLogic_Rect.h"
#include "component/runtimetool/ToolBean.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/Slot.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace skeletontest;
using ::testing::ElementsAre;

namespace {

const char* kSparkle = "fixtures/particle/sparkle.plist";

// Every test starts on the spa model. The events heard pile up in _heard over a whole test, so a
// test that wants counts from 0 again has to clear it.
class ZoneLogicsTest : public SkeletonLogicFixture {
protected:
    void SetUp() override
    {
        SkeletonLogicFixture::SetUp();
        showModel("spa");
    }

    size_t count(const std::string& event) const { return namesOf(event).size(); }

    // A point in the slot's box, `fx` and `fy` of the way from its bottom-left corner.
    Vec2 inSlot(const std::string& name, float fx = 0.5f, float fy = 0.5f) const
    {
        const Rect box = slotRect(name);
        // With fx 0.3 and fy left at 0.5, a box of 60 by 40 gives a point 18 units right of its
        // corner and 20 above it. Values near 0 or 1 lie close to the edges.
        return Vec2(box.getMinX() + box.size.width * fx, box.getMinY() + box.size.height * fy);
    }
};

TEST_F(ZoneLogicsTest, RubbingReportsEveryCountedMoveAndFinishesOnTheFiftieth)
{
    Tool* tool = logicTool("MySpineLogic_2", "pimple_3", "");
    const Vec2 at = inSlot("pimple_3", 0.3f);
    // The logic counts moves only in its upper zone. If the slot ever lay lower, this stops the
    // test here instead of letting the counts below fail without a reason.
    ASSERT_GT(at.y, 640.f) << "in the top third of the screen";
    startUsing(tool, at);
    rub(at, 49);
    EXPECT_EQ(count("logic_move"), 49u);
    EXPECT_EQ(count("logic_done"), 0u);
    // The fiftieth move is reported as logic_done in place of logic_move, so the move count stays
    // at 49 and does not reach 50.
    rub(at, 1);
    EXPECT_EQ(count("logic_move"), 49u);
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("pimple_3"));
    // A move after the end adds neither event, although the finger is still down and still in the
    // zone.
    rub(at, 1);
    EXPECT_EQ(count("logic_done"), 1u) << "once a touch";
    EXPECT_EQ(count("logic_move"), 49u);
    lift();

    // A new touch starts from 0.
    _heard.clear();
    startUsing(tool, at);
    rub(at, 50);
    // Again 49 and not fewer: progress is not carried over from the finished touch.
    EXPECT_EQ(count("logic_move"), 49u);
    EXPECT_EQ(count("logic_done"), 1u);
    lift();
}

TEST_F(ZoneLogicsTest, RubbingOutsideTheUpperZoneCountsNothing)
{
    struct Case {
        const char* slot;
        const char* why;
    };
    // The lip lies in the middle third of the width, below two thirds of the height; the
    // body in the lower half.
    for (const Case& c : {Case{"lip", "middle third of the upper half"}, Case{"body", "lower half"}}) {
        _heard.clear();
        Tool* tool = logicTool("MySpineLogic_2", c.slot, "");
        const Vec2 at = inSlot(c.slot, 0.5f, 0.3f);
        startUsing(tool, at);
        // Sixty moves are more than the fifty that finish the work in the zone, so silence here
        // cannot come from too short a stroke.
        rub(at, 60);
        lift();
        EXPECT_EQ(count("logic_move") + count("logic_done"), 0u) << c.why;
        // Checked apart from the events, so moves that were counted but not reported would show as
        // well.
        EXPECT_EQ(logicOf<MySpineLogic_2>(tool)->getProgress(), 0) << c.why;
    }
}

TEST_F(ZoneLogicsTest, TheRubbingVariantsCarryTheirOwnParticleAndReportAsTheySay)
{
    struct Case {
        const char* logic;
        size_t moves;
    };
    float x = 0.f;
    // The first variant stays silent until it is done, so it expects 0 moves; the other two report
    // 49 moves and then the end, like the plain rubbing logic.
    for (const Case& c : {Case{"MySpineLogic_2_ex", 0}, Case{"MySpineLogic_2_ext", 49}, Case{"MySpineLogic_2_", 49}}) {
        _heard.clear();
        Tool* tool = logicTool(c.logic, "pimple_3", "", kToolAt + Vec2(x, 0.f), nullptr, kSparkle);
        x += 120.f;
        const Vec2 at = inSlot("pimple_3", 0.3f);
        startUsing(tool, at);
        // Null for a variant not derived from MySpineLogic_2_ex. Such a variant skips the particle
        // checks but still has to give the expected counts.
        auto* ex = logicOf<MySpineLogic_2_ex>(tool);
        if (ex) {
            ASSERT_NE(ex->getOwnParticle(), nullptr) << c.logic;
            EXPECT_EQ(ex->getOwnParticle()->getParent(), _content) << "on the layer";
        }
        rub(at, 50);
        EXPECT_EQ(count("logic_move"), c.moves) << c.logic;
        EXPECT_EQ(count("logic_done"), 1u) << c.logic;
        if (ex) {
            // Read before the release, so it is the fiftieth move that took the particle away and
            // not the finger going up.
            EXPECT_EQ(ex->getOwnParticle(), nullptr) << c.logic << ": gone once done";
        }
        lift();
        // Released before the end of the work: the particle goes too.
        startUsing(tool, at);
        // Three moves are far from the fifty needed, so here only the release can remove the
        // particle.
        rub(at, 3);
        lift();
        if (ex) {
            EXPECT_EQ(ex->getOwnParticle(), nullptr) << c.logic << ": gone at release";
        }
    }
}

TEST_F(ZoneLogicsTest, FoamBubblesOnlyOverTheOpaqueMaskAndReportsAtEveryRelease)
{
    Tool* tool = logicTool("MySpineLogic_Pop", "blotted", "content/spa/foam_bubble.png");
    auto* logic = logicOf<MySpineLogic_Pop>(tool);
    // The mask is opaque on the left and transparent on the right, so 0.8 of the width misses it
    // and 0.2 further down hits it.
    const Vec2 clear = inSlot("blotted", 0.8f);
    startUsing(tool, clear);
    rub(clear, 6);
    EXPECT_TRUE(logic->getLogicResults().empty()) << "transparent half of the mask";
    lift();
    // The release is reported even though the touch made no bubble.
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("blotted"));

    const Vec2 opaque = inSlot("blotted", 0.2f);
    startUsing(tool, opaque);
    rub(opaque, 6);
    lift();
    EXPECT_EQ(logic->getLogicResults().size(), 6u) << "one bubble a move, no limit";
    // The first release is still in the list, so the second one makes two.
    EXPECT_EQ(count("logic_done"), 2u);
    Node* bubble = logic->getLogicResults().at(0);
    EXPECT_EQ(bubble->getParent(), _content);
    EXPECT_EQ(bubble->getLocalZOrder(), 10);
    step(0.2f);
    // The scale is checked as a range because it need not be one fixed value at this moment; 0.5
    // and 1.4 are its limits.
    EXPECT_GE(bubble->getScale(), 0.5f);
    EXPECT_LE(bubble->getScale(), 1.4f);

    // Clearing the results and the end of the fade both let go of the bubble. The extra reference
    // keeps it alive, so its parent can still be read after it has left the layer.
    bubble->retain();
    logic->clearResults();
    EXPECT_TRUE(logic->getLogicResults().empty());
    step(0.4f);
    EXPECT_EQ(bubble->getParent(), nullptr) << "faded and gone";
    bubble->release();
}

TEST_F(ZoneLogicsTest, TheTowelReportsEveryMoveOverItsMaskAndStopsItsLoopAtRelease)
{
    Tool* tool = logicTool("MySpineLogic_Towel", "hair_1", "");
    // A copy of the tool's data, changed and then handed back, so the loop sound is the one thing
    // that differs from what logicTool set up.
    ToolBean bean = *tool->getLogic()->getData();
    bean.soundLoop = "sounds/model/twinkle.mp3";
    tool->setLogicData(bean);
    // Fetched after setLogicData, so it is the logic the tool holds from then on.
    OperateLogic* logic = tool->getLogic();
    const Vec2 at = inSlot("hair_1");
    startUsing(tool, at);
    // The id is kept here because the logic's own goes back to 0 at release, and the audio engine
    // has to be asked about the old one.
    const int loop = logic->getLoopSoundId();
    ASSERT_GT(loop, 0);
    rub(at, 10);
    // This logic sends logic_done for each move over the mask, so ten moves give ten and none of
    // them ends the work.
    EXPECT_EQ(count("logic_done"), 10u);
    // Into the mask's transparent corner (that move starts over the mask), then on from it.
    const Vec2 corner = inSlot("hair_1", 0.02f, 0.02f);
    rub(corner, 1);
    EXPECT_EQ(count("logic_done"), 11u);
    // The hit is judged where the move starts. This one starts in the transparent corner, so the
    // count stays at 11.
    _finger = corner + Vec2(0.f, 2.f);
    touchMoved(_finger);
    EXPECT_EQ(count("logic_done"), 11u);
    lift();
    EXPECT_EQ(logic->getLoopSoundId(), 0);
    EXPECT_FALSE(AudioEngine::getInstance()->isEffectPlaying(static_cast<unsigned int>(loop)));
    EXPECT_EQ(count("logic_done"), 11u) << "release reports nothing";
}

TEST_F(ZoneLogicsTest, TheTweezersPinchEverySixTenthsWhileHeldOverAnUnfinishedSpot)
{
    Tool* tool = logicTool("SpineLogic_8", "{brow_1,brow_2}", "", kToolAt, nullptr, kSparkle);
    auto* logic = logicOf<SpineLogic_8>(tool);
    ASSERT_NE(logic, nullptr);
    const Vec2 brow = inSlot("brow_1");
    startUsing(tool, brow);
    EXPECT_TRUE(logic->isHolding());
    // Counted once the tool is in hand, so children added by the pick-up itself do not mix with
    // the particles of the pinch.
    const size_t layerChildren = _content->getChildrenCount();
    // The steps add up to 0.55, 0.65 and 1.25 s, each about 0.05 s away from a pinch at 0.6 or 1.2
    // s, so frame rounding cannot shift a pinch across a check.
    step(0.55f);
    EXPECT_EQ(count("logic_move"), 0u);
    step(0.1f);
    EXPECT_THAT(namesOf("logic_move"), ElementsAre("brow_1")) << "at 0.6 s";
    EXPECT_EQ(_content->getChildrenCount(), layerChildren + 2) << "two particles";
    step(0.6f);
    EXPECT_THAT(namesOf("logic_move"), ElementsAre("brow_1", "brow_1")) << "and at 1.2 s";
    lift();
    step(1.f);
    EXPECT_EQ(count("logic_move"), 2u) << "the timer stops at release";

    _heard.clear();
    // Marks a spot as finished by its name. The indices follow the order in the braces, so brow_1
    // is 0 and brow_2 stays enabled at 1.
    logic->setLogicUse("brow_1");
    EXPECT_FALSE(logic->isSpotEnabled(0));
    EXPECT_TRUE(logic->isSpotEnabled(1));
    startUsing(tool, brow);
    rub(brow, 2);
    EXPECT_FALSE(logic->isHolding());
    // Long enough for two pinches if the timer had started.
    step(1.3f);
    lift();
    EXPECT_EQ(count("logic_move"), 0u) << "a finished spot";
}

TEST_F(ZoneLogicsTest, SlotBoxesNameTheFirstBoxHoldingTheFinger)
{
    Tool* tool = logicTool("SpineLogic_Rect", "{pimple_1,nose,pimple_2}", "");
    auto* logic = logicOf<SpineLogic_Rect>(tool);
    startUsing(tool, inSlot("pimple_1"));
    // The missing nose keeps its place in the list, so each box has the same index as its name and
    // pimple_2 is still found at index 2.
    ASSERT_EQ(logic->getBoxes().size(), 3u);
    EXPECT_EQ(logic->getBoxes()[1].size.width, 0.f) << "the missing slot keeps an empty box";
    rub(inSlot("pimple_2"), 2);
    rub(inSlot("pimple_1"), 1);
    lift();
    // The first pimple_1 comes from starting the touch, before any rub; the two moves and then the
    // single one give the other three.
    EXPECT_THAT(namesOf("logic_move"), ElementsAre("pimple_1", "pimple_2", "pimple_2", "pimple_1"));
}

class CurlChooserTest : public ZoneLogicsTest {
protected:
    // The slot name stays empty because the chooser works on its own set of curls; the style in
    // the target path picks their masks.
    Tool* chooser(const Vec2& at = kToolAt) { return logicTool("MySpineLogic_1", "", "style1", at); }
    float alphaOf(const std::string& slotName) { return slot(slotName)->color.a; }
};

TEST_F(CurlChooserTest, ChoosesTheCurlWhoseMaskIsOpaqueUnderTheFinger)
{
    Tool* tool = chooser();
    auto* logic = logicOf<MySpineLogic_1>(tool);
    startUsing(tool, inSlot("juanfa3_1_1", 0.5f, 0.75f));
    struct Case {
        const char* slot;
        float fx, fy;
        int chosen;
    };
    // The entries run from 0 to 5, so 6 means that no curl was chosen. Entries 2 and 5 are left to
    // the checks on the shared top curl further down.
    const std::vector<Case> cases = {
        {"juanfa3_1_1", 0.5f, 0.75f, 0}, // the opaque upper half
        {"juanfa3_1_1", 0.5f, 0.25f, 6}, // the transparent lower half
        {"juanfa3_2_1", 0.5f, 0.75f, 1},
        {"juanfa3_3_1", 0.5f, 0.75f, 3},
        {"juanfa3_4_1", 0.5f, 0.75f, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logic->checkSlotChoose(inSlot(c.slot, c.fx, c.fy)), c.chosen) << c.slot << " " << c.fy;
    }
    // The shared top curl (entries 2 and 5) straddles x = 320, its mask opaque on the left 120
    // columns: up to x = 320 only entries 0..2 are tried, right of it entries 3..5.
    const Rect top = slotRect("juanfa3_5_1");
    // From a left edge at 220 the opaque columns reach x = 340. So 320 and 321 both hit the mask
    // and differ only in the entries tried, while 220 + 150 = 370 lies beyond it and gives 6.
    ASSERT_FLOAT_EQ(top.getMinX(), 220.f);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(320.f, top.getMidY())), 2);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(321.f, top.getMidY())), 5);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(top.getMinX() + 150.f, top.getMidY())), 6);

    // A move dims the chosen curl; a move over nothing lights every curl again.
    rub(inSlot("juanfa3_2_1", 0.5f, 0.75f), 1);
    // The chosen curl is dimmed through its slot's alpha, 0.65 against 1 for the others.
    EXPECT_FLOAT_EQ(alphaOf("juanfa3_2_1"), 0.65f);
    EXPECT_FLOAT_EQ(alphaOf("juanfa3_1_1"), 1.f);
    rub(inSlot("juanfa3_2_1", 0.5f, 0.25f), 1);
    EXPECT_FLOAT_EQ(alphaOf("juanfa3_2_1"), 1.f);
    // Released over a curl: reported and lit again.
    rub(inSlot("juanfa3_3_1", 0.5f, 0.75f), 1);
    EXPECT_FLOAT_EQ(alphaOf("juanfa3_3_1"), 0.65f);
    lift();
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("juanfa3_3_1"));
    EXPECT_FLOAT_EQ(alphaOf("juanfa3_3_1"), 1.f);
}

TEST_F(CurlChooserTest, TwoChoosersShareTheirMasksAndOneGoingLeavesTheOtherWorking)
{
    // One chooser of its own, not on a tool, so the test decides when it goes.
    ToolBean bean;
    bean.target = _model;
    bean.targetPath = "style1";
    // The test owns this logic and gives it up with the one release further down.
    OperateLogic* lone = heldLogic("MySpineLogic_1", &bean);
    ASSERT_NE(lone, nullptr);
    Tool* tool = chooser();
    auto* kept = logicOf<MySpineLogic_1>(tool);
    EXPECT_EQ(dynamic_cast<MySpineLogic_1*>(lone)->getMask(0), kept->getMask(0)) << "one image for both";
    // Both entries show the same top curl, so they share one image as well.
    EXPECT_EQ(kept->getMask(2), kept->getMask(5));
    startUsing(tool, inSlot("juanfa3_1_1", 0.5f, 0.75f));
    lift();

    lone->release();
    stepFrames(1);
    ASSERT_NE(kept->getMask(0), nullptr) << "still held by the living chooser";
    // Reading the width touches the image itself, so this covers more than a pointer that is still
    // set.
    EXPECT_EQ(kept->getMask(0)->getWidth(), 60);
    EXPECT_EQ(kept->checkSlotChoose(inSlot("juanfa3_1_1", 0.5f, 0.75f)), 0);
    startUsing(tool, inSlot("juanfa3_4_1", 0.5f, 0.75f));
    lift();
    // Both touches are listed: the first release came while the other chooser was alive, the
    // second after it had gone.
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("juanfa3_1_1", "juanfa3_4_1"));

    // The next chooser set up loads the class-wide set again.
    Tool* later = chooser(kToolAt + Vec2(120.f, 0.f));
    EXPECT_NE(logicOf<MySpineLogic_1>(later)->getMask(0), nullptr);
}

TEST_F(CurlChooserTest, MaskReplacementKeepsTheSharedEntriesTogetherAndRefusesShortLists)
{
    Tool* tool = chooser();
    auto* logic = logicOf<MySpineLogic_1>(tool);
    Image* before = logic->getMask(1);
    // Five images serve the six entries, because 2 and 5 share one. A list of one is refused as a
    // whole and the old masks stay.
    logic->updataImageDatas({"hair/module_style/style1/juanfa3_1_1.png"});
    EXPECT_EQ(logic->getMask(1), before);
    EXPECT_TRUE(logContains("5 needed"));
    logic->changeImageDataName_path("juanfa3_5_1", "hair/module_style/style1/juanfa3_1_1.png");
    ASSERT_NE(logic->getMask(2), nullptr);
    EXPECT_EQ(logic->getMask(2), logic->getMask(5));
    // 60 is the width of the juanfa3_1_1 picture, so the new image has really been loaded for both
    // entries.
    EXPECT_EQ(logic->getMask(2)->getWidth(), 60);
}

TEST_F(ZoneLogicsTest, ATargetThatIsNoSkeletonNeverHits)
{
    Node* other = Layer::create();
    _toolLayer->addChild(other); // kept alive by the scene
    float x = 0.f;
    for (const char* name : {"MySpineLogic_2", "MySpineLogic_Pop", "MySpineLogic_Towel", "SpineLogic_Rect", "MySpineLogic_1"}) {
        _heard.clear();
        Tool* tool = logicTool(name, "pimple_3", "style1", kToolAt + Vec2(x, 0.f), other);
        x += 110.f;
        // The point comes from the real model and would count for the rubbing logic, so a miss is
        // due to the target and not to the place.
        const Vec2 at = inSlot("pimple_3");
        startUsing(tool, at);
        rub(at, 5);
        lift();
        EXPECT_EQ(count("logic_move"), 0u) << name;
        // The foam logic reports each release whether or not it hit anything, so it alone still
        // sends one logic_done.
        const size_t done = std::string(name) == "MySpineLogic_Pop" ? 1u : 0u;
        EXPECT_EQ(count("logic_done"), done) << name;
        EXPECT_TRUE(tool->getLogic()->getLogicResults().empty()) << name;
    }
}

} // namespace
