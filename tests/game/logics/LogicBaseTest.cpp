// What every logic does through the base: the loop sound from touch-down to touch-end, the
// particle at the tool's action point while the finger is down, the events and their names,
// and the safe answers to a target of the wrong kind, a missing particle and a tool that
// leaves the stage with its timers running.
#include "LogicTestSupport.h"

#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"
#include "util/QKAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scheduler/Scheduler.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace logictest;
using ::testing::ElementsAre;

namespace {

// The fixture adds audio to the shared face scene. The tests drive tools through touches and read
// results from the logic, the audio engine, the scheduler and the recorded events.
class LogicBaseTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        QKAudioUtil::getInstance()->loadAudioConfig(); // this test's empty store: effects on
    }
    void TearDown() override
    {
        // The audio engine is a singleton, so a loop left running by a test that failed before its
        // touch end would play on into the next one.
        AudioEngine::getInstance()->stopAllEffects();
        LogicFixture::TearDown();
    }
    // logicTool has already handed the logic one bean. This copies that bean, adds the sound and
    // the particle and hands it over again, so setLogicData runs twice on the same logic. A null
    // target stands for the face.
    Tool* soundingTool(const std::string& logic, Node* target = nullptr)
    {
        Tool* tool = logicTool(logic, "lip", kToolAt, "fixtures/logic/lip_target.png", target);
        ToolBean bean = tool->getToolBean();
        bean.soundLoop = "sounds/model/twinkle.mp3";
        bean.particle = "fixtures/particle/burst.plist";
        tool->setLogicData(bean);
        return tool;
    }
};

TEST_F(LogicBaseTest, TheLoopSoundPlaysFromTouchDownToTouchEnd)
{
    Tool* tool = soundingTool("Logic_7");
    OperateLogic* logic = tool->getLogic();
    EXPECT_EQ(logic->getLoopSoundId(), 0);
    startUsing(tool, centreOf("lip"));
    const int id = logic->getLoopSoundId();
    // An assertion rather than an expectation, because the id is cast to unsigned below and a
    // negative one would turn into a huge valid-looking number.
    ASSERT_GT(id, 0);
    EXPECT_TRUE(AudioEngine::getInstance()->isEffectPlaying(static_cast<unsigned int>(id)));
    step(1.f);
    EXPECT_TRUE(AudioEngine::getInstance()->isEffectPlaying(static_cast<unsigned int>(id))) << "it loops";
    touchEnded(_finger);
    EXPECT_EQ(logic->getLoopSoundId(), 0);
    EXPECT_FALSE(AudioEngine::getInstance()->isEffectPlaying(static_cast<unsigned int>(id)));
}

TEST_F(LogicBaseTest, TheParticleWaitsAwayAndFollowsTheActionPointWhileTheFingerIsDown)
{
    Tool* tool = soundingTool("Logic_7");
    ParticleSystem* particle = tool->getLogic()->getParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getParent(), _content) << "on the manager's layer";
    EXPECT_EQ(particle->getLocalZOrder(), 50);
    EXPECT_FALSE(particle->isVisible());
    // This is the parking place of an unused particle, left of and below the origin. The same
    // point is expected again after the touch ends.
    EXPECT_EQ(particle->getPosition(), Vec2(-100.f, -100.f));
    startUsing(tool, centreOf("lip"));
    EXPECT_TRUE(particle->isVisible());
    rub(centreOf("lip"), 3);
    EXPECT_EQ(particle->getPosition(), tool->getActionPos());
    touchEnded(_finger);
    EXPECT_FALSE(particle->isVisible());
    EXPECT_EQ(particle->getPosition(), Vec2(-100.f, -100.f));
}

TEST_F(LogicBaseTest, EventsCarryTheToolAndTheBoneName)
{
    Tool* tool = logicTool("Logic_7", "lip");
    startUsing(tool, centreOf("lip"));
    rub(centreOf("lip"), 2);
    touchEnded(_finger);
    // After the touch ends the tool can be tapped at its starting place again. The tap adds
    // logic_click alone, without another begin or done.
    tap(kToolAt);
    std::vector<std::string> events;
    for (const Heard& h : _heard) {
        events.push_back(h.event);
        EXPECT_EQ(h.tool, tool);
        EXPECT_EQ(h.name, "lip");
    }
    // The match is exact in order and number. rub supplies two of the three logic_move events; the
    // third comes from starting or ending the use.
    EXPECT_THAT(events, ElementsAre("logic_begin", "logic_move", "logic_move", "logic_move", "logic_done",
                                    "logic_click"));
}

TEST_F(LogicBaseTest, ATargetThatIsNoArmatureLeavesTheLogicInertButSounding)
{
    for (const char* logic : {"Logic_1", "Logic_2", "Logic_3", "OperateLogic_rect", "Logic_10", "Logic_11", "MyLogic_3"}) {
        // The target has to be a real node of another kind, since a null one would be replaced by
        // the face in logicTool.
        Node* notAnArmature = Node::create();
        _toolLayer->addChild(notAnArmature);
        // The log is emptied in each round, otherwise the message from the previous logic would
        // satisfy the check for this one.
        clearLog();
        Tool* tool = soundingTool(logic, notAnArmature);
        EXPECT_TRUE(logContains("传入数据与逻辑处理类所需数据不符...")) << logic;
        startUsing(tool, centreOf("lip"));
        // MyLogic_3 is exempt only from the demand that a sound has started; the zero id after the
        // touch end is checked for it too.
        if (std::string(logic) != "MyLogic_3") {
            EXPECT_GT(tool->getLogic()->getLoopSoundId(), 0) << logic;
        }
        rub(centreOf("lip"), 3);
        touchEnded(_finger);
        EXPECT_EQ(tool->getLogic()->getLoopSoundId(), 0) << logic;
        EXPECT_EQ(dynamic_cast<ScribbleArmatureNode*>(displayOf("lip")), nullptr) << logic << " made no canvas";
        // Clearing takes away this round's tool, so the next one can stand at the same spot. The
        // manager is then registered on the layer again for the next placeTool.
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->registerManager(_content, 49);
    }
}

TEST_F(LogicBaseTest, AMissingParticleFileIsSkippedWithOneLine)
{
    Tool* tool = logicTool("Logic_8", "cheek");
    ToolBean bean = tool->getToolBean();
    bean.particle = "fixtures/particle/none.plist";
    // Cleared after the first bean, so the line found below can only come from the bean with the
    // missing file.
    clearLog();
    tool->setLogicData(bean);
    EXPECT_EQ(tool->getLogic()->getParticle(), nullptr);
    EXPECT_TRUE(logContains("fixtures/particle/none.plist"));
    startUsing(tool, centreOf("cheek_l"));
    rub(centreOf("cheek_l"), 43); // one fading step, with no burst to show
    touchEnded(_finger);
    // A step takes 42 moves and removes a fifth of 255, which is 51, leaving 204. The 43 moves
    // pass the first step and stay well short of the second at 84.
    EXPECT_EQ(displayOf("cheek_l")->getOpacity(), 204);
}

TEST_F(LogicBaseTest, TimersStopWhenTheToolLeavesTheStageAndWhenTheLogicGoes)
{
    Tool* tool = logicTool("Logic_2_ext", "lip");
    OperateLogic* logic = tool->getLogic();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    startUsing(tool, centreOf("lip"));
    EXPECT_TRUE(scheduler->isScheduled("logic_paint", logic));
    EXPECT_TRUE(scheduler->isScheduled("logic_wipe", logic));
    // Leaving the parent drops the parent's reference. This extra one keeps the tool and its logic
    // alive, so the logic pointer can still be used as the timers' target in the checks below.
    tool->retain();
    tool->removeFromParent(); // the scene goes without the touch ending
    step(0.2f);
    EXPECT_FALSE(scheduler->isScheduled("logic_paint", logic));
    EXPECT_FALSE(scheduler->isScheduled("logic_wipe", logic));
    touchEnded(_finger);
    ToolManager::getInstance()->clear(true);
    tool->release(); // the tool and its logic go; nothing is left scheduled for it
    // There is no expectation after this step: it passes by not crashing, as a timer still aimed
    // at the freed logic would fire here.
    step(0.2f);
}

} // namespace
