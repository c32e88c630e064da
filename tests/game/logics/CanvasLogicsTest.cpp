// The painting logics on the face's bones, driven through the tool manager: the canvas a bone
// carries is shared by every logic on that bone, a painting fades at release and leaves a
// clean white canvas, make-up shades are picked by index, the eraser collects what others
// painted and makes nothing.
#include "LogicTestSupport.h"

#include "component/runtimetool/Logic_1.h"
#include "component/runtimetool/Logic_11.h"
#include "component/runtimetool/Logic_2.h"
#include "component/runtimetool/Logic_MakeUp.h"
#include "component/scribble/ScribbleArmatureNode.h"
#include "myeffect/MyMakeUpLogics.h"

#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace logictest;
using ::testing::ElementsAre;

namespace {

using CanvasLogicsTest = LogicFixture;

// Gives null when the bone shows nothing or shows an ordinary picture, which the tests use to say
// "no canvas yet". The bone itself must exist, since its pointer is used unchecked.
ScribbleArmatureNode* boneCanvas(Armature* face, const std::string& bone)
{
    return dynamic_cast<ScribbleArmatureNode*>(face->getBone(bone)->getDisplayRenderNode());
}

// The canvas hangs on the bone and not on the logic, so a second logic finds and reuses it. A
// canvas of its own would replace the first one's painting on the bone.
TEST_F(CanvasLogicsTest, TwoLogicsOnOneBoneShareOneCanvas)
{
    Tool* rubber = logicTool("Logic_2", "lip");
    ScribbleArmatureNode* canvas = boneCanvas(_face, "lip");
    ASSERT_NE(canvas, nullptr) << "the rubbing logic hangs a canvas on the bone at once";
    EXPECT_EQ(canvas->getCanvasSize(), Size(80.f, 40.f)) << "the target picture's size";
    EXPECT_FALSE(canvas->isEnabled()) << "its own touches are off";

    Tool* painter = logicTool("Logic_10", "lip", kToolAt + Vec2(150.f, 0.f), "lip");
    // Compares pointers: the painter must hold the very canvas that the rubbing logic made.
    EXPECT_EQ(logicOf<Logic_10>(painter)->getCanvas(), canvas);
    EXPECT_EQ(boneCanvas(_face, "lip"), canvas) << "no second canvas";

    startUsing(painter, centreOf("lip"));
    rub(centreOf("lip"), 4);
    touchEnded(_finger);
    EXPECT_TRUE(logicOf<Logic_10>(painter)->getLogicResults().contains(canvas));
    (void)rubber;
}

// Two strokes are needed, because the second shows that the canvas is used again and that the
// first fade left nothing behind in its opacity or colour.
TEST_F(CanvasLogicsTest, Logic9MakesItsCanvasAtTheFirstTouchAndWipesItAtEveryRelease)
{
    Tool* tool = logicTool("Logic_9", "cheek_l");
    EXPECT_EQ(boneCanvas(_face, "cheek_l"), nullptr) << "no canvas before the first touch";
    for (int stroke = 0; stroke < 2; ++stroke) {
        startUsing(tool, centreOf("lip") + Vec2(0.f, 200.f));
        ScribbleArmatureNode* canvas = boneCanvas(_face, "cheek_l");
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(tool->getLogic()->getLogicResults().contains(canvas)) << "stroke " << stroke;
        rub(kFaceAt + Vec2(-80.f, 0.f), 4);
        touchEnded(_finger);
        // The results are emptied at the release, while the picture is still fading on the bone.
        EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
        Sprite* picture = canvas->getCanvas()->getSprite();
        // Partway through the fade; 0.45 s after the release the picture must be opaque and white
        // again, ready for the next stroke.
        step(0.15f);
        EXPECT_LT(picture->getOpacity(), 200) << "fading, stroke " << stroke;
        step(0.3f);
        EXPECT_EQ(picture->getOpacity(), 255) << "stroke " << stroke;
        EXPECT_EQ(picture->getColor(), Color3B(255, 255, 255)) << "white again, not left tinted black";
    }
}

// The index replaces the last part of the picture path. One index gives "makeup/lip/3.png", while
// a group and an index together give "makeup/lip/3/7.png".
TEST_F(CanvasLogicsTest, MakeUpShadesArePickedByIndex)
{
    Tool* plain = logicTool("Logic_10", "lip", kToolAt, "lip");
    auto* logic = logicOf<Logic_10>(plain);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/1.png");
    // The long literal selects the version of updateIndex that takes a single shade.
    logic->updateIndex(3L);
    EXPECT_EQ(logic->getTargetPath(), "makeup/lip/3.png");

    Tool* grouped = logicTool("MyLogic_4_ex", "cheek_r", kToolAt + Vec2(150.f, 0.f), "lip");
    auto* ex = logicOf<MyLogic_4_ex>(grouped);
    EXPECT_EQ(ex->getTargetPath(), "makeup/lip/1.png") << "the two-level path until a group is picked";
    ex->updateIndex(3, 7);
    EXPECT_EQ(ex->getTargetPath(), "makeup/lip/3/7.png");
    EXPECT_NE(ex->getCanvas(), nullptr);

    Tool* prefilled = logicTool("Logic_12", "cheek_l", kToolAt + Vec2(300.f, 0.f), "lip");
    EXPECT_EQ(logicOf<Logic_12>(prefilled)->getCanvas(), boneCanvas(_face, "cheek_l"));
}

// With no bone there is no canvas, so the touch, the moves, the release and the clearing all have
// to cope with a null one.
TEST_F(CanvasLogicsTest, AMakeUpLogicOnAMissingBoneSaysSoAndPaintsNothing)
{
    Tool* tool = logicTool("MyLogic_4", "nose", kToolAt, "lip");
    EXPECT_TRUE(logContains("逻辑要操作的骨骼不存在：nose"));
    EXPECT_EQ(logicOf<Logic_10>(tool)->getCanvas(), nullptr);
    startUsing(tool, centreOf("lip"));
    rub(centreOf("lip"), 3);
    touchEnded(_finger);
    tool->getLogic()->clearResults();
    EXPECT_TRUE(tool->getLogic()->getLogicResults().empty());
}

// The eraser looks for canvases when it is made and again at each touch-down. It skips a target
// bone without a canvas, so a painting begun later is still found.
TEST_F(CanvasLogicsTest, TheEraserCollectsWhatOthersPaintedAndMakesNoCanvas)
{
    // Puts a canvas on the lip before the eraser exists; the cheek has none yet.
    logicTool("Logic_2", "lip");
    Tool* eraser = logicTool("Logic_11", "{lip,cheek_l}", kToolAt + Vec2(150.f, 0.f));
    auto* logic = logicOf<Logic_11>(eraser);
    ASSERT_EQ(logic->getCanvases().size(), 1u);
    EXPECT_EQ(logic->getCanvases().at(0), boneCanvas(_face, "lip"));
    EXPECT_EQ(boneCanvas(_face, "cheek_l"), nullptr);

    // A canvas painted on the other bone later is collected at the next touch-down.
    Tool* painter = logicTool("Logic_1", "cheek_l", kToolAt + Vec2(300.f, 0.f));
    startUsing(painter, kFaceAt + Vec2(-80.f, 0.f));
    touchEnded(_finger);
    // The painter's stroke was recorded too, so the list is emptied to leave only the eraser's
    // events.
    _heard.clear();
    startUsing(eraser, centreOf("lip"));
    EXPECT_EQ(logic->getCanvases().size(), 2u);
    touchEnded(_finger);
    // The events carry the whole target text and come once per stroke, not once for each bone in
    // it.
    EXPECT_THAT(namesOf("logic_begin"), ElementsAre("{lip,cheek_l}"));
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("{lip,cheek_l}"));
}

} // namespace
