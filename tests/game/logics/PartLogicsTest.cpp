// The part logics on the face's cheeks, driven through the tool manager: reveal once, hide on
// every move, fade in five steps of 42 (or 22) moves, only while the use picture shows, only
// at the sides of the upper half of the screen.
#include "LogicTestSupport.h"

#include "component/runtimetool/OperateLogic_rect.h"
#include "game/SpineTestModel.h"
#include "myeffect/MyRectLogics.h"

#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace logictest;
using ::testing::ElementsAre;

namespace {

// The cheeks serve as the parts here: their opacity shows what a logic did, and the names in
// logic_done show how often it did it.
class PartLogicsTest : public LogicFixture {
protected:
    // The particles standing on the tool manager's layer.
    int particlesOnLayer() const
    {
        // Only direct children of the layer are counted, hidden ones included, so a tool's own
        // parked particle is part of the number.
        int count = 0;
        for (Node* child : _content->getChildren()) {
            if (dynamic_cast<ParticleSystem*>(child)) ++count;
        }
        return count;
    }
    Tool* fadingTool(const std::string& logic, const Vec2& at)
    {
        Tool* tool = logicTool(logic, "cheek", at);
        ToolBean bean = tool->getToolBean();
        bean.particle = "fixtures/particle/burst.plist";
        tool->setLogicData(bean);
        return tool;
    }
};

TEST_F(PartLogicsTest, TheRectanglesAreTheBonesWhoseNameHoldsTheBoneName)
{
    // "cheek" is contained in cheek_l and cheek_r but not in lip, which gives two rectangles. A
    // point outside both yields the text "no_rect", not an empty name.
    Tool* tool = logicTool("OperateLogic_rect", "cheek");
    auto* logic = logicOf<OperateLogic_rect>(tool);
    ASSERT_EQ(logic->getRects().size(), 2u);
    EXPECT_EQ(logic->isInRect(centreOf("cheek_l")), "cheek_l");
    EXPECT_EQ(logic->isInRect(centreOf("cheek_r")), "cheek_r");
    EXPECT_EQ(logic->isInRect(centreOf("lip")), "no_rect");
}

TEST_F(PartLogicsTest, Logic5RevealsEachPartOnceAndLogic6HidesOnEveryMove)
{
    Tool* revealer = logicTool("Logic_5", "cheek");
    // Only the left cheek is made transparent. The right one is reported as revealed as well, so
    // the event doesn't depend on the part having been hidden.
    displayOf("cheek_l")->setOpacity(0);
    startUsing(revealer, centreOf("cheek_l"));
    rub(centreOf("cheek_l"), 6);
    rub(centreOf("cheek_r"), 6);
    touchEnded(_finger);
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_l", "cheek_r"));
    EXPECT_EQ(displayOf("cheek_l")->getOpacity(), 255);

    _heard.clear();
    // The revealer still stands at the first spot, so the second tool goes 150 units to the right,
    // where the finger lands on it alone.
    Tool* hider = logicTool("Logic_6", "cheek", kToolAt + Vec2(150.f, 0.f));
    startUsing(hider, centreOf("cheek_r"));
    rub(centreOf("cheek_r"), 5);
    touchEnded(_finger);
    // One event per move, even though the part needs hiding only once; compare the single event
    // per part of Logic_5 above.
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_r", "cheek_r", "cheek_r", "cheek_r", "cheek_r"));
    EXPECT_EQ(displayOf("cheek_r")->getOpacity(), 0);
    for (const Heard& h : _heard) EXPECT_EQ(h.tool, hider);
}

TEST_F(PartLogicsTest, FadingLogicsStepOpacityDownInFiveStepsThenStop)
{
    struct Case {
        const char* logic;
        int movesPerStep;
    };
    float x = kToolAt.x;
    for (const Case& c : {Case{"Logic_8", 42}, Case{"Logic_8_s", 22}}) {
        Tool* tool = fadingTool(c.logic, Vec2(x, kToolAt.y));
        // Tools from earlier rounds are not removed, so each new one gets its own place.
        x += 150.f;
        // Measured after the tool is made, so its own particle is in the base number that the last
        // check returns to.
        const int parked = particlesOnLayer(); // the tools' own particles, hidden
        Node* cheek = displayOf("cheek_l");
        // The round before has faded this same cheek to 0, so the second logic needs it opaque
        // again.
        cheek->setOpacity(255);
        _heard.clear();
        startUsing(tool, centreOf("cheek_l"));
        std::vector<int> opacities;
        // Five rounds bring the five steps; the sixth shows that further moves change nothing and
        // send no event.
        for (int stepNo = 0; stepNo < 6; ++stepNo) {
            // Stops one move short of a step, 41 of 42 or 21 of 22. The number of events must
            // still equal the steps completed so far, and the single move that follows must bring
            // the next one.
            rub(centreOf("cheek_l"), c.movesPerStep - 1);
            EXPECT_EQ(namesOf("logic_done").size(), static_cast<size_t>(std::min(stepNo, 5))) << c.logic;
            const int particles = particlesOnLayer();
            rub(centreOf("cheek_l"), 1);
            opacities.push_back(cheek->getOpacity());
            if (stepNo < 5) {
                EXPECT_EQ(particlesOnLayer(), particles + 1) << c.logic << " a burst per step";
            }
        }
        touchEnded(_finger);
        // Each step takes 51, a fifth of 255: 204, 153, 102, 51, 0. The last 0 belongs to the
        // extra round.
        EXPECT_THAT(opacities, ElementsAre(204, 153, 102, 51, 0, 0)) << c.logic;
        EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_l", "cheek_l", "cheek_l", "cheek_l", "cheek_l"));
        step(3.f);
        EXPECT_EQ(particlesOnLayer(), parked) << "the bursts remove themselves";
    }
}

TEST_F(PartLogicsTest, Logic6VisiableHidesOnlyWhileTheUsePictureShows)
{
    Tool* tool = logicTool("Logic_6_visiable", "cheek");
    startUsing(tool, centreOf("cheek_l"));
    // Hidden only after the use has begun, so the finger is still dragging the tool and the
    // picture's visibility is the one thing that differs between the two rubs.
    tool->getUseSprite()->setVisible(false);
    rub(centreOf("cheek_l"), 4);
    EXPECT_TRUE(namesOf("logic_done").empty());
    EXPECT_EQ(displayOf("cheek_l")->getOpacity(), 255);
    tool->getUseSprite()->setVisible(true);
    rub(centreOf("cheek_l"), 2);
    touchEnded(_finger);
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_l", "cheek_l"));
}

TEST_F(PartLogicsTest, TheListedPartsReportEveryMoveOverThem)
{
    // The braces hold a list of names. The face has no bone called nose, which is logged, and the
    // other entry still works.
    Tool* tool = logicTool("MyLogic_3", "{cheek_r,nose}");
    EXPECT_TRUE(logContains("bone name = nose"));
    startUsing(tool, centreOf("cheek_r"));
    rub(centreOf("cheek_r"), 3);
    // The first of these moves counts for cheek_r as the one leaving it. The other two give
    // nothing, since cheek_l is not in the list.
    rub(centreOf("cheek_l"), 3);
    touchEnded(_finger);
    // Three moves over it, and the one that leaves it (it starts over it).
    EXPECT_THAT(namesOf("logic_done"), ElementsAre("cheek_r", "cheek_r", "cheek_r", "cheek_r"));
}

TEST_F(PartLogicsTest, TheHairBrushCountsOnlyMovesAtTheSidesOfTheUpperHalf)
{
    // The face's 300 x 300 picture spans the screen's middle third and reaches above half the
    // 960 height only near its top; the cheek on the left lies in the left third.
    spinetest::writePicture(tempDir() + "hair/face_hair/1.png", Color4B(90, 60, 30, 255), Color4B(90, 60, 30, 255), 100, 100);
    Tool* tool = logicTool("Mylogic_8_EX", "face", kToolAt, "face_hair");
    // Each point breaks one condition only: this one is at the side but at 420, below the half
    // height of 480, while the next is high enough at 600 but in the middle.
    const Vec2 lowerLeft(180.f, 420.f);   // in the face, lower half
    const Vec2 upperMiddle(320.f, 600.f); // in the face, middle third
    startUsing(tool, lowerLeft);
    // 200 moves are more than twice the 92 that bring a change, so moves counted by mistake would
    // show.
    rub(lowerLeft, 200);
    rub(upperMiddle, 200);
    touchEnded(_finger);
    EXPECT_EQ(dynamic_cast<Sprite*>(displayOf("face"))->getContentSize(), Size(300.f, 300.f))
        << "no hair change from moves it does not count";
    EXPECT_TRUE(_heard.empty()) << "no event";

    const Vec2 upperLeft(180.f, 600.f);
    startUsing(tool, upperLeft);
    // With 91 moves the picture must still be the old one. This also proves that the 400 moves
    // before added nothing to the count, or the change would have come early.
    rub(upperLeft, 91);
    EXPECT_EQ(displayOf("face")->getContentSize(), Size(300.f, 300.f));
    rub(upperLeft, 1);
    touchEnded(_finger);
    EXPECT_EQ(displayOf("face")->getContentSize(), Size(100.f, 100.f)) << "hair/face_hair/1.png on the 92nd";
    EXPECT_TRUE(_heard.empty()) << "no event";
}

} // namespace
