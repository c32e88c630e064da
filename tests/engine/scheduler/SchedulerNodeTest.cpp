/*
 * Checks schedules made through nodes, with the Director stepping the frames instead of a bare
 * Scheduler. A fresh running scene is set up for each test, and nodes added to it receive time
 * while it is stepped.
 */
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class SchedulerOnNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        _scene = Scene::create();
        Director::getInstance()->runWithScene(_scene);
        // A step of zero length passes no time, so the frame counts in the tests start from
        // nothing.
        Director::getInstance()->step(0.f);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(kFrame);
    }
    Scene* _scene = nullptr;
};

TEST_F(SchedulerOnNodes, KeyedHoldOffStageWaitsAndRestartsWhenScheduledAgain)
{
    RefPtr<Node> node(Node::create());
    int fires = 0;
    auto hold = [&](float) { ++fires; };
    node->scheduleOnce(hold, 0.3f, "hold");
    stepFrames(60);
    EXPECT_EQ(fires, 0); // off stage
    _scene->addChild(node.get());
    stepFrames(12);
    // The first hold has used 0.2 s of its 0.3 s. Scheduling the key again starts over, so it
    // fires 18 frames from here, not 6.
    node->scheduleOnce(hold, 0.3f, "hold");
    stepFrames(12);
    EXPECT_EQ(fires, 0);
    stepFrames(6);
    EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerOnNodes, CleanupEndsTheNodesSchedules)
{
    Node* node = Node::create();
    _scene->addChild(node);
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 0.05f, "tick");
    // Six frames are 0.1 s, two intervals of 0.05 s.
    stepFrames(6);
    EXPECT_EQ(fires, 2);
    node->removeFromParent();
    stepFrames(60);
    EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerOnNodes, NothingFiresWhileTheDirectorIsPaused)
{
    Node* node = Node::create();
    _scene->addChild(node);
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 0.1f, "tick");
    Director::getInstance()->pause();
    stepFrames(60);
    EXPECT_EQ(fires, 0);
    Director::getInstance()->resume();
    // The paused second leaves no backlog: a full 0.1 s is still needed.
    stepFrames(6);
    EXPECT_EQ(fires, 1);
}

} // namespace
