// The make-up table's own slot painters, SpineLogic_Ext and SpineLogic_Ext1, on the heroine's
// make-up skeleton through the tool manager: the shade they paint and when a new shade shows,
// what a new canvas shows before any touch, the wipe, and a painter that keeps painting after
// another painter of its slot dropped the canvas from the cache. Their second visit and bad
// inputs are tested with the other painters'.
#include "SkeletonLogicSupport.h"

#include "component/runtimetool/Logic_MakeUp.h"
#include "component/runtimetool/ToolBean.h"
#include "myeffect/SpineLogic.h"
#include "myeffect/SpineLogic_Ext.h"
#include "myeffect/SpineLogic_Ext1.h"
#include "util/ScribbleSpineNode.h"

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace skeletontest;

namespace {

class MakeUpSlotPaintersTest : public SkeletonLogicFixture {
protected:
    void SetUp() override
    {
        SkeletonLogicFixture::SetUp();
        showModel("makeup");
        blankLipCover();
    }

    // The make-up table blanks what lies over the lip.
    void blankLipCover()
    {
        blankSlot("lipstick");
        blankSlot("lip_gross_1");
    }

    // Lands on the tool and paints from the slot's left edge to its middle, finger still down.
    void strokeToMiddle(Tool* tool, const std::string& slotName)
    {
        const Rect box = slotRect(slotName);
        startUsing(tool, Vec2(box.getMinX() + 6.f, box.getMidY()));
        for (int i = 1; i <= 4; ++i) {
            _finger = Vec2(box.getMinX() + 6.f + (box.size.width / 2.f - 6.f) * float(i) / 4.f, box.getMidY());
            touchMoved(_finger);
        }
    }
};

TEST_F(MakeUpSlotPaintersTest, SpineLogicExtPaintsTheShadeTheTablePicksEvenMidStroke)
{
    Tool* tool = logicTool("SpineLogic_Ext", "lip", "lip");
    OperateLogic* made = tool->getLogic();
    ASSERT_NE(dynamic_cast<Logic_MakeUp*>(made), nullptr);
    EXPECT_EQ(dynamic_cast<SpineLogic*>(made), nullptr) << "a family of its own";
    auto* logic = logicOf<SpineLogic_Ext>(tool);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/1.png");
    ScribbleSpineNode* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    expectNewSlotCanvas(canvas, "lip", Size(100.f, 44.f));
    stepFrames(1);
    const Color4B clean = seenAt("lip");
    EXPECT_FALSE(near(clean, kShade3));

    logic->updateIndex(3L);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/3.png");
    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade3));
    EXPECT_TRUE(logic->getLogicResults().contains(canvas));

    // The table picks shade 5 while the finger is down: the very next move paints it.
    strokeToMiddle(tool, "lip");
    logic->updateIndex(5L);
    _finger = Vec2(slotRect("lip").getMaxX() - 6.f, _finger.y);
    touchMoved(_finger);
    lift();
    stepFrames(1);
    EXPECT_TRUE(near(seenAt("lip"), kShade5));

    logic->clearResults();
    EXPECT_TRUE(logic->getLogicResults().empty());
    step(0.45f);
    EXPECT_EQ(canvas->getCanvas()->getSprite()->getOpacity(), 255);
    EXPECT_FALSE(near(seenAt("lip"), kShade5)) << "wiped";
    EXPECT_TRUE(near(seenAt("lip"), clean));
}

TEST_F(MakeUpSlotPaintersTest, SpineLogicExt1PaintsAsSpineLogicAndFollowsUpdateIndexAtTheNextTouch)
{
    Tool* tool = logicTool("SpineLogic_Ext1", "lip", "lip");
    auto* logic = logicOf<SpineLogic_Ext1>(tool);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(dynamic_cast<SpineLogic*>(tool->getLogic()), nullptr);
    ASSERT_NE(logic->getCanvas(), nullptr);
    logic->updateIndex(3L);
    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade3));

    // A shade picked mid-stroke waits for the next touch-down.
    strokeToMiddle(tool, "lip");
    logic->updateIndex(5L);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/5.png");
    _finger = Vec2(slotRect("lip").getMaxX() - 6.f, _finger.y);
    touchMoved(_finger);
    lift();
    stepFrames(1);
    EXPECT_TRUE(near(seenAt("lip"), kShade3));
    strokeAcross(tool, "lip");
    EXPECT_TRUE(near(seenAt("lip"), kShade5));

    logic->clearResults();
    step(0.45f);
    EXPECT_FALSE(near(seenAt("lip"), kShade5)) << "wiped";
}

// SpineLogic_Ext1 pre-fills "eyebrow1" only; SpineLogic_Ext pre-fills nothing, its warm-up
// stamp only marks the canvas's corner (0, 0).
TEST_F(MakeUpSlotPaintersTest, WhatANewCanvasShowsBeforeAnyTouch)
{
    struct Case {
        std::string logic, slot;
        bool prefilled, cornerStamped;
    };
    const std::vector<Case> cases = {
        {"SpineLogic_Ext1", "eyebrow1", true, true},
        {"SpineLogic_Ext1", "eyebrow", false, false},
        {"SpineLogic_Ext", "eyebrow1", false, true},
        {"SpineLogic_Ext", "eyebrow", false, true},
    };
    for (const Case& c : cases) {
        visitAgain();
        ScribbleSpineNode::clearScribbleNodeInCache();
        // The other brow is drawn over or under this one: a clean canvas keeps it from showing.
        const std::string other = c.slot == "eyebrow" ? "eyebrow1" : "eyebrow";
        blankSlot(other);
        Tool* tool = logicTool(c.logic, c.slot, "eyebrow");
        ASSERT_NE(tool, nullptr);
        EXPECT_NE(ScribbleSpineNode::getScribbleNodeIncache(c.slot), nullptr) << c.logic << " " << c.slot;
        stepFrames(1);
        EXPECT_EQ(near(seenAt(c.slot), kBrow), c.prefilled) << c.logic << " " << c.slot;
        const Vec2 corner = slotRect(c.slot).origin + Vec2(3.f, 3.f);
        EXPECT_EQ(near(readDesignPixel(corner), kBrow), c.cornerStamped) << c.logic << " " << c.slot;
        EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
    }
}

TEST_F(MakeUpSlotPaintersTest, APainterKeepsItsCanvasWhenAnotherPainterOfTheSlotDropsItFromTheCache)
{
    Tool* tool = logicTool("SpineLogic_Ext1", "lip", "lip");
    auto* survivor = logicOf<SpineLogic_Ext1>(tool);
    ScribbleSpineNode* canvas = survivor->getCanvas();
    ASSERT_NE(canvas, nullptr);

    // A second painter of the same slot, on no tool, so the test decides when it goes.
    ToolBean bean;
    bean.target = _model;
    bean.boneName = "lip";
    bean.brushPath = kLipBrush;
    bean.targetPath = "lip";
    OperateLogic* other = heldLogic("SpineLogic_Ext", &bean);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(dynamic_cast<SpineLogic_Ext*>(other)->getCanvas(), canvas) << "found in the cache";
    other->release();
    stepFrames(1);
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), nullptr);

    survivor->updateIndex(3L);
    strokeAcross(tool, "lip");
    EXPECT_EQ(survivor->getCanvas(), canvas);
    EXPECT_TRUE(near(seenAt("lip"), kShade3));
}

} // namespace
