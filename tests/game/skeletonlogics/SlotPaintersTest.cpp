// The slot painters on the heroine's make-up skeleton, driven through the tool manager: the
// shade a painter paints, the slot pre-filled before any touch, the canvas cache across a
// second visit (a clean canvas for one painter, the old strokes on the new model for the
// other, in both painter families), the soft painter's repaints, the wipe and the bad inputs
// of every painter.
#include "SkeletonLogicSupport.h"

#include "component/runtimetool/Logic_MakeUp.h"
#include "myeffect/SpineLogic.h"
#include "myeffect/SpineLogic2.h"
#include "myeffect/SpineLogicVariants.h"
#include "util/ScribbleSpineNode.h"
#include "component/runtimetool/CreateDynamic.h"

#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Layer.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace skeletontest;
using ::testing::ElementsAre;

namespace {

// The soft painter counting its timer's repaints.
class CountingSoft : public SpineLogic_Soft {
public:
    RUNTIME_CREATOR(CountingSoft)
    int repaints = 0;

protected:
    CountingSoft() = default;
    // Counts first and then hands on to the base, so the soft painter still paints as usual and
    // the count can be compared with what a hand would cause.
    void schdulePaint() override
    {
        ++repaints;
        SpineLogic_Soft::schdulePaint();
    }
};

// Every test starts with the covers over the lip blanked, so the colour read there comes from the
// slot below and not from a picture drawn over it. Slots other than the lip may have covers of
// their own, which a test must blank itself.
class SlotPaintersTest : public SkeletonLogicFixture {
protected:
    void SetUp() override
    {
        SkeletonLogicFixture::SetUp();
        // A function-local static is built once per process, so the name is registered at the
        // first SetUp and not again for each test. It has to be there before any logicTool call
        // asks for the class by this name.
        static const CreateDynamic registered("CountingSoft", &CountingSoft::createRuntime);
        showModel("makeup");
        // The make-up table blanks what lies over the lip.
        blankSlot("lipstick");
        blankSlot("lip_gross_1");
    }
};

TEST_F(SlotPaintersTest, PaintsTheChosenShadeAndTheNextStrokeFollowsUpdateIndex)
{
    // The strings are the logic class, the slot and the shade folder. The folder and the index
    // make the picture path: "lip" with index 3 gives makeup/lip/3.png.
    Tool* tool = logicTool("SpineLogic", "lip", "lip");
    auto* logic = logicOf<SpineLogic>(tool);
    ASSERT_NE(logic, nullptr);
    logic->updateIndex(3L);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/3.png");
    ScribbleSpineNode* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    expectNewSlotCanvas(canvas, "lip", Size(100.f, 44.f));
    // Shows that the model's own lip does not already look like shade 3; without this the check
    // after the stroke could pass with nothing painted.
    EXPECT_FALSE(near(seenAt("lip"), kShade3)) << "nothing painted yet";

    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade3));
    EXPECT_TRUE(logic->getLogicResults().contains(canvas));

    // The canvas is not wiped in between, so the second stroke has to cover shade 3 with shade 5
    // on the same slot.
    logic->updateIndex(5L);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/5.png");
    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade5));
}

TEST_F(SlotPaintersTest, AColourPickedOnSpineLogic1ShowsInTheVeryNextStroke)
{
    Tool* tool = logicTool("SpineLogic1", "lip", "lip");
    auto* logic = logicOf<SpineLogic1>(tool);
    ASSERT_NE(logic, nullptr);
    logic->updateIndex(3L);
    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade3));
    // Mid-stroke: the finger is down, the colour changes, the stroke goes on.
    const Rect box = slotRect("lip");
    // The touch lands 6 units inside the left edge and a single long move ends 6 units inside the
    // right one. The index changes between the two, so whatever that move paints must already use
    // shade 5.
    startUsing(tool, Vec2(box.getMinX() + 6.f, box.getMidY()));
    logic->updateIndex(5);
    _finger = Vec2(box.getMaxX() - 6.f, box.getMidY());
    touchMoved(_finger);
    lift();
    stepFrames(1);
    EXPECT_TRUE(near(seenAt("lip"), kShade5));
}

TEST_F(SlotPaintersTest, TheEyebrowShowsItsWholeShadeBeforeAnyTouch)
{
    Tool* tool = logicTool("SpineLogic", "eyebrow", "eyebrow");
    // No touch is sent in this test, so the shade seen one frame later can only come from the
    // painter's set-up. The filled canvas is not yet a result: the list stays empty here, while a
    // stroke puts the canvas into it in the first test.
    ASSERT_NE(logicOf<SpineLogic>(tool)->getCanvas(), nullptr);
    stepFrames(1);
    EXPECT_TRUE(near(seenAt("eyebrow"), kBrow));
    EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
}

// In each painter family, one painter keeps its canvas in the cache when it goes and the other
// drops it.
TEST_F(SlotPaintersTest, ASecondVisitGivesADroppedCanvasCleanAndAKeptCanvasItsOldStrokesOnTheNewModel)
{
    struct Case {
        std::string keeper, keeperSlot, dropper, dropperSlot;
    };
    // The slots swap roles between the rounds: lip is kept in the first and dropped in the second,
    // eyebrow1 the other way round. The outcome is thus tied to the painter class and not to the
    // slot.
    const std::vector<Case> cases = {
        {"SpineLogic", "lip", "SpineLogic1", "eyebrow1"},
        {"SpineLogic_Ext1", "eyebrow1", "SpineLogic_Ext", "lip"},
    };
    // Blanking acts on the model on stage, so it has to be repeated after each visitAgain, which
    // brings a new model with its covers showing.
    auto blankCovers = [this] {
        blankSlot("lipstick");
        blankSlot("lip_gross_1");
        blankSlot("eyebrow"); // drawn over eyebrow1
    };
    auto paintShade = [this](Tool* tool, const std::string& slotName, long shade) {
        dynamic_cast<Logic_MakeUp*>(tool->getLogic())->updateIndex(shade);
        strokeAcross(tool, slotName);
    };
    // Moves the second tool 120 units aside, so both can stand on the layer and a stroke picks up
    // the one it means.
    const Vec2 secondTool = kToolAt + Vec2(120.f, 0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keeper + " keeps, " + c.dropper + " drops");
        visitAgain();
        // The cache is static and outlives a visit. Without the clearing, the lip canvas kept in
        // the first round would still be there in the second, where lip belongs to the painter
        // that must start clean.
        ScribbleSpineNode::clearScribbleNodeInCache();
        blankCovers();
        Tool* keeper = logicTool(c.keeper, c.keeperSlot, "lip");
        Tool* dropper = logicTool(c.dropper, c.dropperSlot, "lip", secondTool);
        paintShade(keeper, c.keeperSlot, 3L);
        paintShade(dropper, c.dropperSlot, 3L);
        ASSERT_TRUE(near(seenAt(c.keeperSlot), kShade3));
        ASSERT_TRUE(near(seenAt(c.dropperSlot), kShade3));
        ScribbleSpineNode* dropped = painterCanvas(dropper);
        dropped->retain(); // so a new canvas cannot take its address

        visitAgain();
        blankCovers();
        EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache(c.dropperSlot), nullptr) << "left with its tool";
        ScribbleSpineNode* kept = ScribbleSpineNode::getScribbleNodeIncache(c.keeperSlot);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->getSkeletonAnimation(), nullptr) << "unbound when the old model went";

        // Setting up the same logic on the same slot is what takes the cached canvas back. The
        // checks below ask for the same object, now bound to the new model and its slot and
        // standing beside the model under the same parent.
        Tool* keeperAgain = logicTool(c.keeper, c.keeperSlot, "lip");
        Tool* dropperAgain = logicTool(c.dropper, c.dropperSlot, "lip", secondTool);
        EXPECT_EQ(painterCanvas(keeperAgain), kept);
        EXPECT_EQ(kept->getSkeletonAnimation(), _model);
        EXPECT_EQ(kept->getSlot(), slot(c.keeperSlot));
        EXPECT_EQ(kept->getParent(), _model->getParent());
        EXPECT_NE(painterCanvas(dropperAgain), dropped);
        // Nothing has been painted in this visit yet. Both slots had shade 3 before, so finding it
        // on one and not on the other tells a kept canvas from a new one.
        stepFrames(2);
        EXPECT_TRUE(near(seenAt(c.keeperSlot), kShade3)) << "the old strokes on the new model";
        EXPECT_FALSE(near(seenAt(c.dropperSlot), kShade3)) << "a clean canvas";
        dropped->release();

        // The kept canvas paints on the new model too.
        paintShade(keeperAgain, c.keeperSlot, 5L);
        EXPECT_TRUE(near(seenAt(c.keeperSlot), kShade5));
    }
}

TEST_F(SlotPaintersTest, TheSoftPainterRepaintsWhileHeldAndReportsOnceAtRelease)
{
    // This painter takes the folder as a full path: content/spa/cheek becomes
    // content/spa/cheek/1.png, without the makeup/ prefix that the lip painter adds.
    Tool* tool = logicTool("CountingSoft", "cheek_color", "content/spa/cheek");
    auto* logic = logicOf<CountingSoft>(tool);
    ASSERT_NE(logic, nullptr);
    ScribbleSpineNode* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getTargetPath(), "content/spa/cheek/1.png");

    const Vec2 at = slotCentre("cheek_color");
    startUsing(tool, at);
    _finger = at + Vec2(3.f, 0.f);
    touchMoved(_finger);
    // Taken after the touch and the move, so repaints caused by them are left out and the next
    // second counts the timer alone.
    const int before = logic->repaints;
    step(1.f);
    // 18 to 21 repaints in one second mean an interval of roughly 0.05 s; the range leaves room
    // for frames that do not fall exactly on it.
    EXPECT_GE(logic->repaints - before, 18);
    EXPECT_LE(logic->repaints - before, 21);
    lift();
    const int after = logic->repaints;
    // At that rate a timer still running would add about ten repaints in half a second.
    step(0.5f);
    EXPECT_EQ(logic->repaints, after) << "the timer stopped at release";
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_color"));
}

TEST_F(SlotPaintersTest, TheWipeFadesThePaintingAndLeavesAClearCanvas)
{
    Tool* tool = logicTool("SpineLogic", "lip", "lip");
    auto* logic = logicOf<SpineLogic>(tool);
    logic->updateIndex(3L);
    strokeAcross(tool, "lip");
    ASSERT_TRUE(near(seenAt("lip"), kShade3));
    logic->clearResults();
    EXPECT_TRUE(logic->getLogicResults().empty());
    // The fade runs on the canvas's inner sprite, so its opacity is read there. The results are
    // emptied at once, while the picture is still visible.
    Sprite* picture = logic->getCanvas()->getCanvas()->getSprite();
    step(0.15f);
    EXPECT_LT(picture->getOpacity(), 200) << "fading";
    step(0.3f);
    // By 0.45 s the fade is over and the opacity is full again, so later strokes will show. It
    // also means that the missing shade below comes from erased pixels and not from a transparent
    // sprite.
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_FALSE(near(seenAt("lip"), kShade3)) << "cleared";
    EXPECT_TRUE(logic->getCanvas()->isRunning()) << "still on stage, still following its slot";
}

TEST_F(SlotPaintersTest, BadInputsLeaveThePainterWithoutACanvas)
{
    struct Case {
        std::string logic, slot, targetPath, log;
        bool notSkeleton;
    };
    // Three kinds of bad input: a target that is no skeleton, a slot the model lacks and a folder
    // without pictures. The last one logs the path ending in 1.png, because set-up tries the first
    // shade before any updateIndex.
    const std::vector<Case> cases = {
        {"SpineLogic", "lip", "lip", "传入数据与逻辑处理类所需数据不符...", true},
        {"SpineLogic", "nose", "lip", "逻辑要操作的骨骼不存在：nose", false},
        {"SpineLogic1", "lip", "no_such_shade", "makeup/no_such_shade/1.png", false},
        {"SpineLogic_Soft", "lip", "content/spa/none", "content/spa/none/1.png", false},
        {"SpineLogic_Ext", "lip", "lip", "传入数据与逻辑处理类所需数据不符...", true},
        {"SpineLogic_Ext1", "lip", "lip", "传入数据与逻辑处理类所需数据不符...", true},
        {"SpineLogic_Ext", "nose", "lip", "逻辑要操作的骨骼不存在：nose", false},
        {"SpineLogic_Ext1", "nose", "lip", "逻辑要操作的骨骼不存在：nose", false},
        {"SpineLogic_Ext", "lip", "no_such_shade", "makeup/no_such_shade/1.png", false},
        {"SpineLogic_Ext1", "eyebrow1", "no_such_shade", "makeup/no_such_shade/1.png", false},
    };
    int placed = 0;
    for (const Case& c : cases) {
        // Several cases expect the same message, so one left over from an earlier round would
        // satisfy the check for a painter that logged nothing.
        clearLog();
        Node* other = Layer::create();
        _toolLayer->addChild(other); // kept alive by the scene
        // Five tools a row, two rows.
        const Vec2 at = kToolAt + Vec2(float(placed % 5) * 110.f, float(placed / 5) * 110.f);
        // Counted up only after the position is worked out, so the first tool has index 0. Index 7
        // stands in column 2 of row 1, at an offset of (220, 110).
        ++placed;
        // A null target means the usual model; only the cases marked notSkeleton hand over the
        // plain layer.
        Tool* tool = logicTool(c.logic, c.slot, c.targetPath, at, c.notSkeleton ? other : nullptr);
        OperateLogic* logic = tool->getLogic();
        ASSERT_NE(dynamic_cast<Logic_MakeUp*>(logic), nullptr) << c.logic;
        EXPECT_EQ(painterCanvas(tool), nullptr) << c.logic << " " << c.slot;
        EXPECT_TRUE(logContains(c.log)) << c.log;
        // A painter without a canvas still receives a whole touch and a wipe, and has to come
        // through both with no results. The face is used because the slot of the case may not
        // exist.
        startUsing(tool, slotCentre("face"));
        rub(slotCentre("face"), 3);
        lift();
        logic->clearResults();
        EXPECT_TRUE(logic->getLogicResults().empty());
    }
}

TEST_F(SlotPaintersTest, TheDarkCirclesPainterStartsFilledAndThenPaintsTheCircles)
{
    Tool* tool = logicTool("SpineLogic2_Ext", "eye_shadow", "content/spa/cheek");
    auto* logic = logicOf<SpineLogic2_Ext>(tool);
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(logic->getCanvas(), nullptr);
    // The class puts its own picture in place of the folder it was given, so the cheek path passed
    // above does not show up here.
    EXPECT_EQ(logic->getTargetPath(), "content/spa/dark_circles/dark_circles.png");
    Tool* missing = logicTool("SpineLogic2_Ext", "nose", "content/spa/cheek", kToolAt + Vec2(120.f, 0.f));
    EXPECT_EQ(logicOf<SpineLogic2_Ext>(missing)->getCanvas(), nullptr);
    // With a missing slot this painter also ends up without a canvas, but it does so silently,
    // unlike the painters in the bad-input test.
    EXPECT_FALSE(logContains("逻辑要操作的骨骼不存在：nose"));
}

TEST_F(SlotPaintersTest, TheEraserPicksUpTheSlotCanvasesOnceTheirPaintersMadeThem)
{
    // The braces hold a list of slots. The eraser is set up before any painter, so neither canvas
    // exists and both names have to wait.
    Tool* eraser = logicTool("SpineLogic2", "{lip,cheek_color}", "", kToolAt + Vec2(240.f, 0.f));
    auto* logic = logicOf<SpineLogic2>(eraser);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->getCanvases().empty()) << "no painter set up yet";
    EXPECT_EQ(logic->getPendingNames().size(), 2u);

    Tool* painter = logicTool("SpineLogic", "lip", "lip");
    logicOf<SpineLogic>(painter)->updateIndex(3L);
    strokeAcross(painter, "lip");
    // Drops what the painter's stroke sent, so the event lists below hold the eraser's events
    // alone.
    _heard.clear();
    strokeAcross(eraser, "lip");
    // The eraser looks for its waiting names again when it is used. It now finds the lip canvas
    // and shares it with the painter, while cheek_color has no painter and stays pending.
    ASSERT_EQ(logic->getCanvases().size(), 1u);
    EXPECT_EQ(logic->getCanvases().at(0), logicOf<SpineLogic>(painter)->getCanvas());
    EXPECT_EQ(logic->getPendingNames(), std::vector<std::string>{"cheek_color"});
    // The events carry the eraser's whole target string, braces included, and not the name of the
    // slot that was rubbed.
    EXPECT_THAT(namesOf("logic_begin"), ElementsAre("{lip,cheek_color}"));
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("{lip,cheek_color}"));
}

} // namespace
