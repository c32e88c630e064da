// The spa's slot helpers and its handling of the tools' logic events: the step fades done on
// their first step, missing slots and bad slot names that change nothing, and events sent
// after the spa is gone that reach nothing of it.
#include "game/spa/SpaFixture.h"

#include "component/runtimetool/LogicData.h"
#include "manage/GameController.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

using namespace engine;

namespace {

class SpaLayerTest : public SpaFixture {
protected:
    void send(const char* event, Tool* from, const std::string& name)
    {
        LogicData data;
        data.tool = from;
        data.name = name;
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &data);
    }
};

TEST_F(SpaLayerTest, TheStepFadesAreDoneOnTheirFirstStepAndMissingSlotsAreLeftAlone)
{
    _spa->fadeBoneSkinIn("eye_mask_1", 0.3f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(alpha("eye_mask_1"), 0.f) << "three steps of a third, the last snapped to 0";
    EXPECT_FALSE(_spa->isBoneShow("eye_mask_1"));

    _spa->fadeBoneSkinOut("eye_mask_1", 0.3f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(alpha("eye_mask_1"), 0.f) << "only a shown slot fades up";
    slot("eye_mask_2")->color.a = 0.5f;
    _spa->fadeBoneSkinOut("eye_mask_2", 0.3f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(alpha("eye_mask_2"), 1.f);

    for (float duration : {0.f, -1.f, 0.05f}) {
        _spa->fadeBoneSkinIn("eye_mask_2", duration);
        stepFrames(1);
        EXPECT_FLOAT_EQ(alpha("eye_mask_2"), 1.f) << duration;
    }

    _spa->fadeBoneSkinIn("nose", 0.3f);
    _spa->fadeBoneSkinOut("nose", 0.3f);
    _spa->hideBone("nose");
    _spa->showBone("nose");
    stepFrames(1);
    EXPECT_FALSE(_spa->isBoneShow("nose"));

    _spa->hideBone("lip");
    EXPECT_FALSE(_spa->isBoneShow("lip"));
    _spa->showBone("lip");
    EXPECT_TRUE(_spa->isBoneShow("lip"));
}

TEST_F(SpaLayerTest, EventsNamingNoPimpleOrEyeChangeNothingAndAMissingSlotOnlyAdvancesTheState)
{
    Tool* squeezer = tool(3, 1);
    Tool* cream = tool(3, 2);
    Tool* mask = tool(5, 1);
    for (const char* name : {"pimple_0", "pimple_6", "pimple_9", "pimple_x", ""}) {
        SCOPED_TRACE(name);
        send("logic_move", squeezer, name);
        send("logic_move", cream, name);
        send("logic_move", mask, name);
    }
    for (int pimple = 1; pimple <= 5; ++pimple) EXPECT_EQ(_spa->getPimpleState(pimple), 0);
    send("logic_move", mask, "eye_mask_3");
    EXPECT_FALSE(_spa->isEyeMaskOn(1));
    EXPECT_FALSE(_spa->isEyeMaskOn(2));

    // A slot the model lacks: the state moves on, with no burst and no fade of a slot that
    // is not there.
    send("logic_move", squeezer, "nose_3");
    EXPECT_EQ(_spa->getPimpleState(3), 1);
    send("logic_move", cream, "nose_3");
    EXPECT_EQ(_spa->getPimpleState(3), 2);
    step(0.2f);
    EXPECT_FLOAT_EQ(alpha("pimple_3"), 1.f);

    // Events of no tool, or of a tool the spa does not react to, only log.
    send("logic_move", nullptr, "pimple_1");
    send("logic_done", nullptr, "face");
    send("logic_done", tool(2, 1), "face");
    EXPECT_EQ(_spa->getPimpleState(1), 0);
    EXPECT_FALSE(_spa->isCleansed());
    EXPECT_TRUE(logContains("=====face"));
}

TEST_F(SpaLayerTest, AfterTheSpaIsGoneItsToolsEventsReachNothingOfIt)
{
    Tool* squeezer = tool(3, 1);
    GameController::getInstance()->enterMapScene(false);
    stepFrames(2);
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    step(0.5f);
    _spa = nullptr;
    clearLog();
    send("logic_move", squeezer, "pimple_1");
    send("logic_done", nullptr, "face");
    send("logic_begin", nullptr, "face");
    stepFrames(1);
    EXPECT_FALSE(logContains("====="));
}

} // namespace
