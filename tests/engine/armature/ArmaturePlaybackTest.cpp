// Playing movements: tweening with the frame's easing, display changes, frame events and the
// movement events (start, complete, loop complete), set and removed from inside callbacks.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

#include "ArmatureTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace armaturetest;

namespace {

// Movements are played on an armature and advanced by hand, one sixtieth of a second per armature
// frame, so poses and events can be checked at exact frames. The fixture's callback appends each
// movement event to a list, which a test compares as a whole, so an extra, missing or misplaced
// event fails it. Tests with several parts clear that list in between, and some put their own
// callback in place of the fixture's. One test runs an armature in a real scene instead, to remove
// it from within its own update.
struct Seen {
    MovementEventType type;
    std::string movement;
    bool operator==(const Seen& o) const { return type == o.type && movement == o.movement; }
};

// Lets gtest print an event readably when lists differ, for example 1:move for the completion of
// "move".
std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << static_cast<int>(s.type) << ":" << s.movement;
}

// The armature has no parent and is in no scene, so nothing but frames() advances it, and the
// fixture's own reference keeps it alive.
class ArmaturePlayback : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
            writeFile(tempDir(), "hero.ExportJson", heroDocument())));
        armature = Armature::create("hero");
        // Balanced by the release in TearDown. Without it the armature would go when the
        // autorelease pool is next cleared.
        armature->retain();
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature* a, MovementEventType type, const std::string& name) {
                // The armature handed to the callback must be the one that plays, not some other
                // instance.
                EXPECT_EQ(a, armature);
                seen.push_back({type, name});
            });
    }
    void TearDown() override
    {
        armature->release();
        ArmatureDataManager::getInstance()->removeAll();
        AppFixture::TearDown();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) armature->update(1.f / 60.f);
    }
    // Element 12 of the matrix is the x translation. It is in the armature's space and includes
    // the bind pose, so the body reads 10 before any movement.
    float boneX(const char* bone) { return armature->getBone(bone)->getNodeToArmatureTransform().m[12]; }

    Armature* armature = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ArmaturePlayback, HalfAMovementPutsTheBoneHalfwayByTheFramesEasing)
{
    // Both movements slide by 100 in 30 frames. Linear easing has covered half at frame 15, and
    // the quadratic one 100 * 0.25 = 25.
    struct Case {
        const char* movement;
        float halfway;  // body offset after 15 of 30 frames
    } cases[] = {{"move", 50.f}, {"eased", 25.f}};  // linear; quad in: 0.5^2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        // The second case starts with the body still at the end of the first slide, so play has to
        // begin from the new movement's first key.
        armature->getAnimation()->play(c.movement);
        frames(15);
        EXPECT_NEAR(boneX("body"), 10.f + c.halfway, 1e-3);
        // The arm rests at 10 + 2 * 30 = 70. The body's slide is added unscaled, because it
        // happens outside the body's own scale.
        EXPECT_NEAR(armature->getBone("arm")->convertToWorldSpace(Vec2::ZERO).x, 70.f + c.halfway, 1e-3)
            << "the child follows its parent";
        frames(15);
        EXPECT_NEAR(boneX("body"), 110.f, 1e-3);
    }
}

TEST_F(ArmaturePlayback, CompleteFiresOnceForAOneShotAndLoopCompleteEachCycle)
{
    armature->getAnimation()->play("move");
    // One frame short of the end: no completion may be reported yet.
    frames(29);
    EXPECT_EQ(seen, (std::vector<Seen>{{MovementEventType::START, "move"}}));
    // Now at 60 frames, twice the duration. A one-shot must not report its end again while it is
    // updated further.
    frames(31);
    EXPECT_EQ(seen, (std::vector<Seen>{{MovementEventType::START, "move"}, {MovementEventType::COMPLETE, "move"}}));
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());

    seen.clear();
    armature->getAnimation()->play("cycle");
    // The 10-frame cycle ends at 10, 20 and 30, which gives three loop events, and 5 frames
    // remain.
    frames(35);
    EXPECT_EQ(seen, (std::vector<Seen>{{MovementEventType::START, "cycle"},
                                       {MovementEventType::LOOP_COMPLETE, "cycle"},
                                       {MovementEventType::LOOP_COMPLETE, "cycle"},
                                       {MovementEventType::LOOP_COMPLETE, "cycle"}}));
    EXPECT_NEAR(boneX("body"), 15.f, 1e-3) << "half way through the fourth cycle";

    seen.clear();
    armature->getAnimation()->setMovementEventCallFunc(nullptr);
    // Twenty more frames cross two loop ends, so a callback that was still attached would have
    // recorded something.
    frames(20);
    EXPECT_TRUE(seen.empty()) << "a removed callback hears nothing";
}

TEST_F(ArmaturePlayback, GivenLoopOverridesTheMovementsOwn)
{
    // The third argument turns looping on for a one-shot. Its ends at 30 and 60 both lie within 61
    // frames.
    armature->getAnimation()->play("move", -1, 1);
    frames(61);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Seen{MovementEventType::LOOP_COMPLETE, "move"}), 2);
    seen.clear();
    // The other way round, 0 makes the looping movement a one-shot: it completes at frame 10 and
    // the remaining 15 frames add nothing.
    armature->getAnimation()->play("cycle", 0, 0);
    frames(25);
    EXPECT_EQ(seen, (std::vector<Seen>{{MovementEventType::START, "cycle"}, {MovementEventType::COMPLETE, "cycle"}}));
}

TEST_F(ArmaturePlayback, BlendingFromTheCurrentPoseTakesTheGivenFrames)
{
    armature->getAnimation()->play("move");
    frames(30);
    armature->getAnimation()->play("cycle", 10);
    frames(5);
    // From +100 towards the cycle's +5 at frame 5, half blended.
    EXPECT_NEAR(boneX("body"), 10.f + (100.f + 5.f) / 2.f, 1e-3);
    frames(5);
    // The cycle runs on beneath the blend. When the blend ends at frame 10 the cycle has just
    // wrapped to offset 0, which leaves the bind pose's 10.
    EXPECT_NEAR(boneX("body"), 10.f, 1e-3);
}

TEST_F(ArmaturePlayback, FramesChangeDisplaysAndRaiseTheirEvents)
{
    std::vector<std::string> events;
    // The third parameter is the index of the key that carries the event, so the recorded text
    // ends in @10.
    armature->getAnimation()->setFrameEventCallFunc(
        [&](Bone* bone, const std::string& event, int origin, int) {
            events.push_back(bone->getName() + ":" + event + "@" + std::to_string(origin));
        });
    Bone* arm = armature->getBone("arm");
    armature->getAnimation()->play("blink");
    // Frame 15 lies between the key that hides the arm at 10 and the one that shows it at 20.
    frames(15);
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    frames(10);
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    // The shown node is a child of the armature, not of the bone.
    EXPECT_EQ(arm->getDisplayRenderNode()->getParent(), armature);
    frames(10);
    // After 35 frames the movement is over, and its event has been raised once.
    EXPECT_EQ(events, (std::vector<std::string>{"arm:hidden@10"}));
}

TEST_F(ArmaturePlayback, CallbacksMayChainMovementsAndRemoveThemselves)
{
    // The chain of the node helper: play the next name on complete, drop the callback once
    // the last one starts.
    std::vector<std::string> pending = {"blink"};
    std::string current = "move";
    std::vector<std::string> log;
    ArmatureAnimation* animation = armature->getAnimation();
    animation->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& name) {
        log.push_back(name + "/" + std::to_string(static_cast<int>(type)));
        if (name == current && type == MovementEventType::COMPLETE && !pending.empty()) {
            // The name and the queue are updated before play, so the start event of "blink" finds
            // the queue empty whenever it arrives, and takes the branch that drops the callback.
            current = pending.front();
            pending.erase(pending.begin());
            animation->play(current);
        } else if (pending.empty()) {
            // The function is removed while it is still running, so the animation must keep it
            // alive until the call returns.
            animation->setMovementEventCallFunc(nullptr);
        }
    });
    animation->play(current);
    // Enough for both 30-frame movements. The end of "blink" goes unlogged because the callback
    // was dropped at its start.
    frames(80);
    EXPECT_EQ(log, (std::vector<std::string>{"move/0", "move/1", "blink/0"}));
    EXPECT_EQ(animation->getCurrentMovementID(), "blink");
    EXPECT_TRUE(animation->isComplete());
}

TEST_F(ArmaturePlayback, ACallbackMayRemoveTheArmatureFromTheStage)
{
    Scene* scene = Scene::create();
    Armature* onStage = Armature::create("hero");
    scene->addChild(onStage);
    Director::getInstance()->runWithScene(scene);
    int calls = 0;
    onStage->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        ++calls;
        // This drops the scene's reference in the middle of the armature's own update, which has
        // to finish without relying on that reference.
        if (type == MovementEventType::COMPLETE) a->removeFromParent();
    });
    onStage->getAnimation()->play("move");
    stepFrames(40);
    // One call for the start and one for the completion.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Further frames would reveal an update still scheduled for the removed armature.
    stepFrames(2);
}

TEST_F(ArmaturePlayback, PauseStopAndSpeed)
{
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("move");
    animation->pause();
    frames(10);
    EXPECT_NEAR(boneX("body"), 10.f, 1e-3);
    animation->resume();
    animation->setSpeedScale(2.f);
    // Five steps at double speed are 10 of the 30 frames, a third of the way.
    frames(5);
    EXPECT_NEAR(boneX("body"), 10.f + 100.f / 3.f, 1e-3);
    animation->stop();
    // Stopping freezes the pose where it was. The body does not return to its bind position.
    frames(10);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(boneX("body"), 10.f + 100.f / 3.f, 1e-3);
    // Indexes follow the order in the file: "move", "cycle", "blink", "eased".
    animation->playWithIndex(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "cycle");
    EXPECT_EQ(animation->getMovementCount(), 4u);
}

} // namespace

namespace {

TEST_F(ArmaturePlayback, ABoneOrAnimationHeldPastItsArmatureStaysHarmless)
{
    // These references keep the bone and the animation alive while the armature they came from is
    // destroyed.
    RefPtr<Bone> bone(armature->getBone("arm"));
    RefPtr<ArmatureAnimation> animation(armature->getAnimation());
    armature->release();
    armature = Armature::create("hero"); // TearDown releases whatever is here
    armature->retain();
    ArmatureDataManager::getInstance()->removeAll();
    // Creation leaves a reference in the autorelease pool, so the first armature may live until
    // this clear. The replacement survives it because it was retained.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // From here on both objects act without their armature. The bone calls have no check of their
    // own; getting past them is the test.
    bone->changeDisplayWithIndex(1, true);
    bone->setFrameZOrder(5, true);
    bone->updatePose();
    animation->play("move");
    animation->update(0.5f);
    // With its armature gone, play starts nothing and no movement becomes current.
    EXPECT_EQ(animation->getCurrentMovementID(), "");
}

} // namespace
