// The tool manager driven by real touches through the engine's dispatch: which phases run, in
// which order, when using starts, what a refusal, a cancel, a lock, a latched active tool or a
// second finger does.
#include "ToolTestSupport.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace tooltest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sends touches at tools placed on a layer and reads back a journal of what ran, in order. Names
// with a capital, such as Before, Using, Click and After, are effects; touchDown, touchMove,
// touchClick and touchEnd come from the tool's logic; notUse, click, begin, move and end are
// callbacks. Placing a tool journals its Default effect, so tests usually clear the journal before
// the touches they judge. A touch becomes a use after a hold of 0.3 s or more than 10 units of
// movement; otherwise its release is a click.
const Vec2 kToolA(200.f, 500.f);
const Vec2 kToolB(400.f, 500.f);
const Vec2 kEmpty(320.f, 800.f);

class ToolManagerTest : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        recordCallbacks();
    }

    // A listener below the manager (drawn before it) that takes every touch the manager leaves.
    void listenBelow()
    {
        Node* below = Node::create();
        // In scene graph priority the nodes drawn in front are asked first, so at order -1 this
        // one hears only of touches that the manager did not claim.
        _toolLayer->addChild(below, -1);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            _belowBegan.push_back(touch->getID());
            // Claims the touch, as a control lying under the tools would.
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // The IDs of the touches that got past the manager; empty means that it claimed them all.
    std::vector<int> _belowBegan;
};

TEST_F(ToolManagerTest, RegisteringRunsTheDefaultEffectOnceWithActiveModeOff)
{
    Tool* tool = placeTool("a", kToolA);
    _manager->registerTool(tool); // a second registration is ignored
    ASSERT_THAT(phases(), ElementsAre("Default"));
    EXPECT_EQ(journal()[0].tool, tool);
    EXPECT_FALSE(journal()[0].activeMode);
    EXPECT_EQ(_manager->getTools().size(), 1u);
}

TEST_F(ToolManagerTest, ATouchOnNoToolIsNotClaimed)
{
    placeTool("a", kToolA);
    listenBelow();
    journal().clear();
    tap(kEmpty);
    // The 0 is the ID of the first finger, not a count: exactly one touch got through.
    EXPECT_THAT(_belowBegan, ElementsAre(0));
    EXPECT_THAT(phases(), IsEmpty());
}

TEST_F(ToolManagerTest, ATapRunsBeforeThenTheClickPhasesButNeverUsing)
{
    Tool* tool = placeTool("a", kToolA);
    listenBelow();
    journal().clear();
    touchBegan(kToolA);
    touchMoved(kToolA + Vec2(3.f, 4.f)); // 5 units: still a tap
    touchEnded(kToolA + Vec2(3.f, 4.f));
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "click", "Click"));
    for (const Entry& e : journal()) EXPECT_EQ(e.tool, tool) << e.what;
    EXPECT_THAT(_belowBegan, IsEmpty()) << "the manager claims a touch on a tool";
    // Once released, the tool is let go and no longer current.
    EXPECT_EQ(_manager->getCurrentTool(), nullptr);
}

TEST_F(ToolManagerTest, HoldingStillForThreeTenthsOfASecondStartsUsing)
{
    placeTool("a", kToolA);
    journal().clear();
    touchBegan(kToolA);
    step(0.25f);
    EXPECT_THAT(phases(), ElementsAre("Before"));
    // Brings the hold to 0.35 s, just past the limit that the 0.25 s above stayed under.
    step(0.1f);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "begin"));
    EXPECT_TRUE(_manager->isExecuteMove());
    touchEnded(kToolA);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "begin", "touchEnd", "After", "end"));
}

TEST_F(ToolManagerTest, UsingStartsOnlyOnceTheMovesSumToMoreThanTenUnits)
{
    Tool* tool = placeTool("a", kToolA);
    journal().clear();
    touchBegan(kToolA);
    // The lengths of the single moves are added up: 6, then 4 more makes 10, which is not yet
    // enough, and the next 1 makes 11 and crosses the limit.
    touchMoved(kToolA + Vec2(6.f, 0.f));
    touchMoved(kToolA + Vec2(10.f, 0.f)); // exactly 10 in all
    EXPECT_THAT(phases(), ElementsAre("Before"));

    const Vec2 useBefore = tool->getUseSprite()->getPosition();
    touchMoved(kToolA + Vec2(11.f, 0.f));
    // When movement starts the use, the begin callback comes before the Using effect; when a hold
    // starts it, the order is the reverse.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "begin", "Using"));
    EXPECT_EQ(tool->getUseSprite()->getPosition(), useBefore) << "the crossing move does not move the tool";
    // The logic hears of the touch at the response point: the use sprite's centre, still home.
    EXPECT_EQ(entriesOf("touchDown")[0].point, kToolA);

    journal().clear();
    touchMoved(kToolA + Vec2(15.f, 2.f));
    EXPECT_THAT(phases(), ElementsAre("touchMove", "move"));
    // The move is reported from the finger's previous place to its new one, not from where the
    // touch began.
    EXPECT_EQ(journal()[0].point, kToolA + Vec2(11.f, 0.f));
    EXPECT_EQ(journal()[0].to, kToolA + Vec2(15.f, 2.f));
    // The picture is still at home after the crossing move, yet now sits right under the finger:
    // it has gained (15, 2), not just the (4, 2) of this last move.
    EXPECT_EQ(tool->getUseSprite()->convertToWorldSpaceAR(Vec2::ZERO), kToolA + Vec2(15.f, 2.f))
        << "the use picture follows the finger";
    touchEnded(kToolA + Vec2(15.f, 2.f));
}

TEST_F(ToolManagerTest, ARefusedToolIsClaimedIgnoredAndCleanedUpAtTheNextTouch)
{
    Tool* tool = placeTool("a", kToolA);
    listenBelow();
    std::vector<void*> cancelled;
    // The event carries the tool being cancelled as its user data, which is collected to show
    // which tool it was.
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "cancel_current_tool", [&](EventCustom* event) { cancelled.push_back(event->getUserData()); });
    // Makes the manager refuse any tool that is touched.
    _allowTools = false;
    journal().clear();

    touchBegan(kToolA);
    EXPECT_THAT(phases(), ElementsAre("notUse", "After"));
    EXPECT_THAT(_belowBegan, IsEmpty());
    touchMoved(kToolA + Vec2(30.f, 0.f));
    // Both ways of starting a use are tried on the refused tool, 30 units of movement and a hold
    // longer than 0.3 s, and neither may have an effect.
    step(0.4f);
    touchEnded(kToolA + Vec2(30.f, 0.f));
    EXPECT_THAT(phases(), ElementsAre("notUse", "After")) << "the rest of the touch is ignored";
    EXPECT_EQ(_manager->getCurrentTool(), tool) << "left over until the next touch";

    // The next touch first clears up the tool left over: the cancel event is sent and After runs a
    // second time. Only then is the touch itself judged, and having hit no tool it goes on to the
    // listener below.
    tap(kEmpty);
    EXPECT_THAT(cancelled, ElementsAre(tool));
    EXPECT_THAT(phases(), ElementsAre("notUse", "After", "After"));
    EXPECT_THAT(_belowBegan, ElementsAre(0)) << "the cleaning touch hit no tool";
    EXPECT_EQ(_manager->getCurrentTool(), nullptr);
}

TEST_F(ToolManagerTest, OverlappingToolsGoToTheFirstRegisteredWhichIsRaisedUntilRelease)
{
    Tool* first = placeTool("first", kToolA);
    Tool* second = makeTool("second");
    second->setPosition(kToolA);
    // Drawn above the first tool, which stays at order 0, so the test shows that the order of
    // registration decides and not what the player sees on top.
    _toolLayer->addChild(second, 5);
    _manager->registerTool(second);
    journal().clear();

    touchBegan(kToolA);
    ASSERT_THAT(phases(), ElementsAre("Before"));
    EXPECT_EQ(journal()[0].tool, first);
    // The highest order among the registered tools is 5, so the tool taken is lifted to 5 + 1 = 6
    // and goes back to 0 on release.
    EXPECT_EQ(first->getLocalZOrder(), 6) << "one above the highest registered tool";
    touchEnded(kToolA);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(second->getLocalZOrder(), 5);
}

TEST_F(ToolManagerTest, TheHitBoxIsThePicturesUnscaledBoxFromItsWorldOrigin)
{
    Tool* tool = placeTool("a", kToolA);
    tool->setScale(2.f);
    stepFrames(1);
    // Scaled twice around its centre the tool spans (140, 420) to (260, 580), but a picture is
    // hit only within its own 60 x 80 from its world origin (140, 420).
    journal().clear();
    // The box that can be hit runs from (140, 420) to (200, 500). This point lies inside the
    // enlarged picture but outside that box; the next one lies inside both.
    tap(Vec2(240.f, 560.f));
    EXPECT_THAT(phases(), IsEmpty());
    tap(Vec2(150.f, 430.f));
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "click", "Click"));
}

TEST_F(ToolManagerTest, ACancelBeforeUsingEndsTheLogicAndRunsAfter)
{
    placeTool("a", kToolA);
    journal().clear();
    touchBegan(kToolA);
    touchCancelled(kToolA);
    // A cancel closes the touch with the same phases as the end of a use, without any click, even
    // though touchDown and begin never ran.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchEnd", "After", "end"));
    // Waits past the hold time to show that the cancel also stopped the pending hold.
    step(0.4f);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchEnd", "After", "end"));
}

TEST_F(ToolManagerTest, ACancelledHoldDoesNotFireIntoTheNextTouch)
{
    placeTool("a", kToolA);
    placeTool("b", kToolB);
    touchBegan(kToolA);
    // Leaves the hold 0.2 s short of firing when it is cancelled. Had it stayed pending, it would
    // fire within the 0.4 s waited below and start the second tool.
    step(0.1f);
    touchCancelled(kToolA);
    // The next touch is taken by a tool that is neither refused nor started (the pager's
    // undecided state): nothing but a hold could start it.
    _allowTools = false;
    _manager->setToolInScroll(true);
    touchBegan(kToolB);
    // Cleared only after the touch has begun, so whatever is found later could only have come from
    // a hold.
    journal().clear();
    step(0.4f);
    EXPECT_THAT(phases(), IsEmpty());
    EXPECT_FALSE(_manager->isExecuteMove());
    touchEnded(kToolB);
}

TEST_F(ToolManagerTest, EveryNewTouchWaitsTheWholeHold)
{
    placeTool("a", kToolA);
    tap(kToolA);
    // A hold left over from the tap would be 0.35 s old after the 0.2 s step below and would have
    // fired. The new touch is then only 0.2 s old, so nothing but Before may have run.
    step(0.15f);
    journal().clear();
    touchBegan(kToolA);
    step(0.2f);
    EXPECT_THAT(phases(), ElementsAre("Before"));
    step(0.15f);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "begin"));
    touchEnded(kToolA);
}

TEST_F(ToolManagerTest, AnActionLockedToolIgnoresTouchesAndSkipsItsEffects)
{
    Tool* tool = placeTool("a", kToolA);
    listenBelow();
    tool->setActionLock(true);
    journal().clear();
    tap(kToolA);
    // A locked tool is passed over, so the touch reaches the listener below. This differs from a
    // refused tool, whose touch is claimed.
    EXPECT_THAT(_belowBegan, ElementsAre(0));
    // The lock is checked when an effect is run too, so a direct call is skipped like a touch.
    _manager->executeEffect(tool, tool->getAfterState(), _manager->getAfterNames(), false);
    EXPECT_THAT(phases(), IsEmpty());

    // A lock set while the tool is in use is lifted when the tool leaves use (after its After
    // effect was skipped for the lock).
    tool->setActionLock(false);
    touchBegan(kToolA);
    tool->setActionLock(true);
    _manager->toolExitUse();
    EXPECT_FALSE(tool->isActionLock());
    // After is missing because the tool was still locked at the moment it left use; the lock is
    // lifted only afterwards.
    EXPECT_THAT(phases(), ElementsAre("Before"));
    touchEnded(kToolA);
}

TEST_F(ToolManagerTest, TheActiveToolTakesTouchesOnEmptySpaceUntilAnotherToolIsTouched)
{
    ToolNames latching;
    // This spy runs as the Using effect and makes the tool the active one, so a tool becomes
    // active only by being used, not by a tap.
    latching.usingEffect = "SpyLatch";
    Tool* active = placeTool("a", kToolA, latching);
    Tool* other = placeTool("b", kToolB);
    touchBegan(kToolA);
    step(0.35f);
    touchEnded(kToolA);
    // The tool stays active after the finger has left it, which is what the touches below build
    // on.
    ASSERT_TRUE(_manager->isActive(active));

    journal().clear();
    touchBegan(kEmpty);
    ASSERT_THAT(phases(), ElementsAre("Before"));
    EXPECT_EQ(journal()[0].tool, active);
    // The effect is told that it runs for the active tool; at registration the same flag was off.
    EXPECT_TRUE(journal()[0].activeMode);
    touchEnded(kEmpty);

    journal().clear();
    touchBegan(kToolB);
    // The old tool is closed before the new one opens: its logic hears touchEnd and its After
    // runs, and only then does the touched tool's Before run.
    EXPECT_THAT(phases(), ElementsAre("touchEnd", "After", "Before"));
    EXPECT_EQ(journal()[0].tool, active);
    EXPECT_EQ(journal()[1].tool, active);
    EXPECT_EQ(journal()[2].tool, other);
    EXPECT_FALSE(_manager->isActive(active));
    touchEnded(kToolB);
}

TEST_F(ToolManagerTest, AUsingEffectThatLetsTheActiveToolGoLeavesNoCallbackWithoutATool)
{
    ToolNames latching;
    latching.usingEffect = "SpyLatch";
    Tool* tool = placeTool("a", kToolA, latching);
    touchBegan(kToolA);
    step(0.35f);
    touchEnded(kToolA);
    ASSERT_TRUE(_manager->isActive(tool));

    // Held again on its normal picture: the Using effect unlatches it, which lets it go.
    journal().clear();
    touchBegan(kToolA);
    step(0.35f);
    // An ordinary hold goes on to the begin callback after Using. Here Using has let the tool go,
    // so begin is left out and touchEnd with After closes the use within the same hold.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "touchEnd", "After"));
    EXPECT_EQ(_manager->getCurrentTool(), nullptr);
    // The finger is still down but there is no current tool, so the rest of the touch must add
    // nothing to the journal.
    touchMoved(kToolA + Vec2(20.f, 0.f));
    touchEnded(kToolA + Vec2(20.f, 0.f));
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "touchEnd", "After"));
    for (const Entry& e : journal()) EXPECT_NE(e.tool, nullptr) << e.what;
}

TEST_F(ToolManagerTest, ASecondFingerNeitherTakesNorDisturbsTheToolInUse)
{
    Tool* first = placeTool("a", kToolA);
    placeTool("b", kToolB);
    listenBelow();
    int cancelled = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "cancel_current_tool", [&](EventCustom*) { ++cancelled; });
    journal().clear();

    touchBegan(kToolA, 0);
    touchBegan(kToolB, 1);
    // A move of 40 units would be enough to start a use if the second finger had been given the
    // tool under it.
    touchMoved(kToolB + Vec2(40.f, 0.f), 1);
    touchEnded(kToolB + Vec2(40.f, 0.f), 1);
    EXPECT_THAT(phases(), ElementsAre("Before"));
    // The list holds the ID 1: the first finger was claimed by the manager and never reached the
    // listener.
    EXPECT_THAT(_belowBegan, ElementsAre(1)) << "the second finger goes on to the listeners below";
    EXPECT_EQ(_manager->getCurrentTool(), first);

    touchEnded(kToolA, 0);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "click", "Click"));
    // The other finger must not be mistaken for a new touch that clears up a tool left over, which
    // is when this event is sent.
    EXPECT_EQ(cancelled, 0);
    for (const Entry& e : journal()) EXPECT_EQ(e.tool, first) << e.what;

    journal().clear();
    // The same finger ID on the same tool is accepted now, so the refusal above depended on the
    // first finger being down and not on the ID.
    tap(kToolB, 1);
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "click", "Click")) << "free again after the lift";
}

TEST_F(ToolManagerTest, AToolWithoutLogicStillRunsItsEffectsAndCallbacks)
{
    ToolNames noLogic;
    noLogic.logic = "";
    Tool* tool = placeTool("a", kToolA, noLogic);
    EXPECT_EQ(tool->getLogic(), nullptr);
    journal().clear();
    touchBegan(kToolA);
    step(0.35f);
    touchEnded(kToolA);
    // Compared with the same hold on a tool with logic, only touchDown and touchEnd are missing;
    // the rest keeps its order.
    EXPECT_THAT(phases(), ElementsAre("Before", "Using", "begin", "After", "end"));
}

TEST_F(ToolManagerTest, BadEffectAndLogicEntriesAreLoggedAndSkipped)
{
    ToolNames names;
    names.beforeEffect = "none";
    names.usingEffect = "NoSuchEffect";
    names.afterEffect = "SpyLogic"; // a logic named in an effect column
    names.logic = "SpyBefore";      // an effect named in the logic column
    Tool* tool = placeTool("a", kToolA, names);
    EXPECT_EQ(tool->getLogic(), nullptr);
    journal().clear();
    touchBegan(kToolA);
    step(0.35f);
    touchEnded(kToolA);
    // Only the callbacks are left: all three effects and the logic were skipped, yet the use still
    // starts and ends.
    EXPECT_THAT(phases(), ElementsAre("begin", "end"));
    // The entry "none" has a message of its own, apart from the one for a name that cannot be
    // found.
    EXPECT_EQ(logCount("无效果"), 1);
    EXPECT_EQ(logCount("没有找到名为NoSuchEffect的效果"), 1);
    // A registered name of the wrong kind is reported just like an unknown one, because the lookup
    // by kind gives null for both.
    EXPECT_EQ(logCount("没有找到名为SpyLogic的效果"), 1);

    // An index past the end and one below zero are both logged with their value and run nothing.
    _manager->executeEffect(tool, 99, _manager->getAfterNames(), false);
    _manager->executeEffect(tool, -1, _manager->getClickNames(), false);
    EXPECT_EQ(logCount("无效的效果下标:99"), 1);
    EXPECT_EQ(logCount("无效的效果下标:-1"), 1);
    EXPECT_EQ(_manager->getLogic(7), nullptr);
    EXPECT_EQ(logCount("无效的逻辑处理下标:7"), 1);
}

TEST_F(ToolManagerTest, NamesAreListedOncePerPhase)
{
    // Adding a name returns its index in that phase's list. A name already listed gives back the
    // same index instead of a second entry.
    EXPECT_EQ(_manager->addUsingEffect("SpyUsing"), _manager->addUsingEffect("SpyUsing"));
    int before = _manager->addBeforeEffect("SpyBefore");
    EXPECT_NE(_manager->addBeforeEffect("SpyLatch"), before);
    EXPECT_EQ(_manager->addBeforeEffect("SpyBefore"), before);
}

TEST_F(ToolManagerTest, RegistrationNeedsAParentAndHappensOnce)
{
    // The manager is registered already, so this call must be turned down with a log line and
    // leave the first registration as it is.
    _manager->registerManager(_content, 49);
    EXPECT_EQ(logCount("Assert failed: ToolManager 已注册,要重新注册请先调用clear()"), 1);
    placeTool("a", kToolA);
    journal().clear();
    tap(kToolA);
    // A second listener would have put the phases in the journal twice.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "click", "Click")) << "one listener, not two";

    // Clearing takes the manager off its parent and empties its tool list; from then on a tool is
    // turned away with a log line until the manager is registered again.
    _manager->clear(true);
    EXPECT_EQ(_manager->getParent(), nullptr);
    EXPECT_TRUE(_manager->getTools().empty());
    Tool* late = makeTool("late");
    _manager->registerTool(late);
    EXPECT_EQ(logCount("ToolManager 未注册..."), 1);
    EXPECT_TRUE(_manager->getTools().empty());
}

TEST_F(ToolManagerTest, TheManagerOutlivesItsSceneAndServesTheNext)
{
    placeTool("a", kToolA);
    Scene* next = Scene::create();
    Layer* content = Layer::create();
    next->addChild(content);
    Director::getInstance()->replaceScene(next);
    // Gives the director frames in which to carry out the change of scene before the manager is
    // looked at.
    stepFrames(2);
    EXPECT_EQ(ToolManager::getInstance(), _manager);

    // Clearing has to come before registering on the new layer, since a manager that is still
    // registered turns the call down.
    _manager->clear(true);
    _manager->clearToolfnCall();
    _manager->registerManager(content, 49);
    Tool* tool = makeTool("b");
    tool->setPosition(kToolB);
    content->addChild(tool);
    _manager->registerTool(tool);
    journal().clear();
    tap(kToolB);
    // The click callback is gone because clearToolfnCall dropped it, while the effects and the
    // logic belong to the new tool and still run.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchClick", "Click"));
}

} // namespace
