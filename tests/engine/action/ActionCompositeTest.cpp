/*
 * Runs composed actions on a node one frame at a time and checks on which frame each part acts and
 * what state it leaves behind. Frames last 1/60 s, so the durations convert to whole frame counts:
 * 0.25 s is 15 frames and 0.5 s is 30. The fixture keeps a frame counter that the recording
 * callbacks read when they fire, so tests that compare frame numbers must advance time with
 * `runFrames`. Two action classes defined here show that custom actions fit into the same
 * compositions.
 */
#include "ActionTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

class Composite : public StageTest {
protected:
    // Frame number (1-based since the action was run) of every call.
    CallFunc* recordFrame(std::vector<int>& into)
    {
        return CallFunc::create([this, &into] { into.push_back(_frame); });
    }
    void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so that a call made during the first update records 1 and
            // not 0.
            ++_frame;
            stepFrames(1);
        }
    }
    int _frame = 0;
};

TEST_F(Composite, CallFuncAloneFiresAtTheNextUpdateNotInsideRunAction)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    // The extra frames show that a finished instant is removed and does not fire again.
    runFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, SequenceRunsInOrderAndFiresInstantsOnTheirFrame)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), recordFrame(calls),
                                     DelayTime::create(0.5f), recordFrame(calls), nullptr));
    // The move lasts 30 frames, so one frame short of its end nothing may have fired. The 30th
    // frame both completes the move and makes the call, with no extra frame between them.
    runFrames(29);
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(calls, (std::vector<int>{30}));
    runFrames(30);
    EXPECT_EQ(calls, (std::vector<int>{30, 60}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Every step has zero length, so the whole chain has to finish in one update, still in order and
// without dividing by a zero duration.
TEST_F(Composite, SequenceFromAVectorAndZeroDelays)
{
    Node* node = addNode();
    std::vector<std::string> calls;
    Vector<FiniteTimeAction*> steps;
    steps.pushBack(CallFunc::create([&] { calls.push_back("a"); }));
    steps.pushBack(DelayTime::create(0.f));
    steps.pushBack(CallFunc::create([&] { calls.push_back("b"); }));
    steps.pushBack(MoveTo::create(0.f, Vec2(3, 4)));
    steps.pushBack(CallFunc::create([&] { calls.push_back("c"); }));
    node->runAction(Sequence::create(steps));
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.f);
}

TEST_F(Composite, SequenceListEndsAtTheFirstNull)
{
    Node* node = addNode();
    int calls = 0;
    // A typed null pointer ends the list just as the closing `nullptr` does. The call after it
    // would add 10, so a result of 11 would mean the list was read past the null.
    FiniteTimeAction* missing = nullptr;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), missing,
                                     CallFunc::create([&] { calls += 10; }), nullptr));
    runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Composite, NextStepOfASequenceStartsFromWhereThePreviousEnded)
{
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(40, 0)), MoveBy::create(0.25f, Vec2(0, 20)),
                                     ScaleTo::create(0.25f, 0.75f), nullptr));
    // Three steps of 15 frames. The relative move has to take its start when its turn comes: taken
    // when the sequence began, it would start from x = 0 and lose the 40 gained by the first step.
    runFrames(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
}

TEST_F(Composite, SpawnRunsTogetherAndEachEndsOnItsOwnTime)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(50, 0)), FadeOut::create(1.f),
                                  recordFrame(calls), nullptr));
    runFrames(1);
    // The instant has no duration and fires in the first update, without waiting for the longer
    // actions beside it.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    runFrames(29);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    // Halfway through the fade the opacity is 255 x 0.5 = 127.5, so either rounding is accepted.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    runFrames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Composite, RepeatOfAnInstantRunsEveryTimeInTheFirstUpdate)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 5);
    runFrames(3);
    EXPECT_EQ(calls, 5);
}

TEST_F(Composite, RepeatOfDelayThenCallFiresEachPeriod)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), recordFrame(calls), nullptr), 10));
    runFrames(60);
    // Each round lasts 0.05 s, or 3 frames, so the tenth call comes on frame 30. The other 30
    // frames show that no eleventh follows.
    EXPECT_EQ(calls, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, RepeatOfAMoveRestartsFromWhereItEnded)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Repeat::create(Sequence::create(recordFrame(calls), MoveBy::create(0.25f, Vec2(10, 0)),
                                                    nullptr),
                                   4));
    runFrames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
    // The call comes first in each round. Round one starts on frame 1, but each later round starts
    // in the same update that ends the one before it, so on frames 15, 30 and 45.
    EXPECT_EQ(calls, (std::vector<int>{1, 15, 30, 45}));
}

TEST_F(Composite, RepeatForeverKeepsGoingAndCatchesUpOnALongFrame)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; }), nullptr)));
    runFrames(60);
    EXPECT_EQ(calls, 10);
    EXPECT_NEAR(node->getPositionX(), 10.f, 0.001f);
    // After 1 s and ten rounds of 0.1 s, 0.35 s more holds three whole rounds and half of a
    // fourth, so the count goes from 10 to 13. Time left over at the end of a round has to carry
    // into the next.
    stepSeconds(0.35f);
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    stepSeconds(1.f);
    EXPECT_EQ(calls, 13);
}

TEST_F(Composite, ClonesRunIndependently)
{
    Node* a = addNode();
    Node* b = addNode();
    auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)), nullptr);
    a->runAction(original);
    // The clone is made after the original has started on `a`, so it must not take over that node
    // or its progress.
    b->runAction(original->clone());
    runFrames(60);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 10.f);
}

TEST_F(Composite, ARetainedActionCanRunAgain)
{
    Node* node = addNode();
    // The reference keeps the action alive after the node lets go of it at the end of the first
    // run. The second run starts from x = 5 and ends at 10.
    RefPtr<Action> hop(Sequence::create(MoveBy::create(0.25f, Vec2(5, 0)), nullptr));
    node->runAction(hop.get());
    runFrames(15);
    node->runAction(hop.get());
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
}

// A game-defined interval action: around an ellipse, turned along the way.
struct EllipseConfig {
    // Half the ellipse's extent along x (`a`) and along y (`b`).
    float a, b;
    Vec2 centre;
};

class EllipseMoveBy : public ActionInterval {
public:
    // `start` and `delta` are angles in degrees. The new action is autoreleased, so a caller that
    // keeps it past the current frame must retain it or have a node run it.
    static EllipseMoveBy* create(float duration, const EllipseConfig& config, float start, float delta)
    {
        auto* action = new EllipseMoveBy();
        action->initWithDuration(duration);
        action->_config = config;
        action->_start = start;
        action->_delta = delta;
        action->autorelease();
        return action;
    }
    EllipseMoveBy* clone() const override { return create(_duration, _config, _start, _delta); }
    // Starts at the end angle and sweeps back: a start of 0 with a delta of 90 becomes a start of
    // 90 with a delta of -90.
    EllipseMoveBy* reverse() const override { return create(_duration, _config, _start + _delta, -_delta); }
    void update(float t) override
    {
        // `t` is the share of the duration that has passed, and the factor turns degrees into
        // radians. The position is worked out afresh from the centre each time, so the node's own
        // starting place has no effect and errors do not build up.
        const float theta = (_start + _delta * t) * 0.017453292f;
        _target->setPosition(_config.centre + Vec2(_config.a * std::cos(theta), _config.b * std::sin(theta)));
        _target->setRotation(90.f - theta * 57.29578f);
    }

private:
    EllipseConfig _config{};
    float _start = 0.f, _delta = 0.f;
};

// A game-defined instant action.
class CountTurn : public ActionInstant {
public:
    static CountTurn* create(int* counter)
    {
        auto* action = new CountTurn();
        action->_counter = counter;
        action->autorelease();
        return action;
    }
    // The clone adds to the same counter as the original.
    CountTurn* clone() const override { return create(_counter); }
    void update(float) override { ++*_counter; }

private:
    // Not owned; the counter must outlive the action and its clones.
    int* _counter = nullptr;
};

TEST_F(Composite, GameSubclassesWorkInsideCompositions)
{
    Node* node = addNode();
    int turns = 0;
    auto* ellipse = EllipseMoveBy::create(1.f, EllipseConfig{100.f, 50.f, Vec2(0, 0)}, 0.f, 360.f);
    node->runAction(Sequence::create(ellipse->clone(), Repeat::create(CountTurn::create(&turns), 3), nullptr));
    // A quarter of the 60 frames turns the angle to 90 degrees: the position is (100 cos 90, 50
    // sin 90) = (0, 50) and the rotation 90 - 90 = 0.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 0.f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.01f);
    EXPECT_NEAR(node->getRotation(), 0.f, 0.01f);
    runFrames(45);
    // All three repeats run in the update that completes the ellipse on frame 60.
    EXPECT_EQ(turns, 3);
    EXPECT_NEAR(node->getPositionX(), 100.f, 0.01f);
}

TEST_F(Composite, InstantVisibilityAndPlacement)
{
    Node* node = addNode();
    std::vector<bool> seen;
    auto look = [&] { seen.push_back(node->isVisible()); };
    node->runAction(Sequence::create(Hide::create(), CallFunc::create(look), Show::create(), CallFunc::create(look),
                                     ToggleVisibility::create(), CallFunc::create(look),
                                     Place::create(Vec2(9, 8)), nullptr));
    // One frame is enough for all seven instants, and each `look` sees the state left by the step
    // just before it.
    runFrames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(node->getPosition(), Vec2(9, 8));
}

} // namespace
