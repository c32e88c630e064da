/*
 * Drives the director's scene stack frame by frame and compares the hooks that journal scenes
 * record. Run, replace, push and pop merely ask for a change; the next frame applies it, so a
 * check made right after the request still sees the old state. Timers that count their calls show
 * whether a scene is live, paused under another one or cleaned up. The later tests cover ending,
 * stopping, pausing and resetting the director, the design-size defaults without a view, and
 * queued input.
 */
#include "../scene/SceneTestSupport.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/InputQueue.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;
using scenetest::JournalScene;
using Lines = std::vector<std::string>;

namespace {

class SceneStack : public scenetest::LogicTest {};

TEST_F(SceneStack, RunWithSceneTakesEffectAtTheNextFrame)
{
    Scene* first = JournalScene::create("first", &journal);
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // No hook has run either: the request alone does not enter the scene.
    EXPECT_TRUE(journal.lines().empty());

    frames(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    // Without a transition the end of the fade-in follows the enter at once.
    EXPECT_EQ(journal.lines(), (Lines{"first:enter", "first:finish"}));
    EXPECT_TRUE(first->isRunning());
}

TEST_F(SceneStack, ReplaceExitsAndCleansTheOldSceneBeforeTheNewOneEnters)
{
    Scene* first = JournalScene::create("first", &journal);
    director()->runWithScene(first);
    frames(1);
    int calls = 0;
    first->schedule([&calls](float) { ++calls; }, "tick");

    // Drops the enter lines of the first scene, so the journal holds just the replacement.
    journal.clear();
    director()->replaceScene(JournalScene::create("second", &journal));
    EXPECT_EQ(director()->getRunningScene(), first);
    frames(1);
    // The old scene's timer ran in that frame (the change comes after the timers), then died.
    EXPECT_EQ(calls, 1);
    // The old scene is destroyed last, after the new one has entered and finished, so it is still
    // a valid object while the hooks of both run. From here on the pointer to it must not be used.
    EXPECT_EQ(journal.lines(),
              (Lines{"first:exitStart", "first:exit", "first:cleanup", "second:enter", "second:finish",
                     "first:destroyed"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "second");
    frames(5);
    // Five more frames add no call, which shows that cleanup removed the timer along with the
    // scene.
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneStack, PushKeepsTheSceneBelowAndPopBringsItBack)
{
    Scene* base = JournalScene::create("base", &journal);
    director()->runWithScene(base);
    frames(1);
    int calls = 0;
    base->schedule([&calls](float) { ++calls; }, "tick");

    journal.clear();
    Scene* top = JournalScene::create("top", &journal);
    director()->pushScene(top);
    frames(1);
    // There is no cleanup line for the covered scene: push takes it off stage but keeps its timers
    // and its place on the stack.
    EXPECT_EQ(journal.lines(), (Lines{"base:exitStart", "base:exit", "top:enter", "top:finish"}));
    EXPECT_EQ(director()->getRunningScene(), top);
    // Taken after the push frame because the covered scene's timer may still run in that frame,
    // before the change is applied.
    int callsWhileCovered = calls;
    frames(5);
    EXPECT_EQ(calls, callsWhileCovered);  // paused off stage, not cleaned up
    EXPECT_TRUE(base->isScheduled("tick"));

    journal.clear();
    director()->popScene();
    frames(1);
    // The popped scene gets the full exit and cleanup, while the one below enters again, so its
    // enter hook must cope with running more than once.
    EXPECT_EQ(journal.lines(),
              (Lines{"top:exitStart", "top:exit", "top:cleanup", "base:enter", "base:finish", "top:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), base);
    frames(2);
    // The timer goes on with one call per frame; the five covered frames are not made up for.
    EXPECT_EQ(calls, callsWhileCovered + 2);
}

TEST_F(SceneStack, PopToRootCleansEverySceneAboveTheRoot)
{
    Scene* root = JournalScene::create("root", &journal);
    director()->runWithScene(root);
    frames(1);
    director()->pushScene(JournalScene::create("middle", &journal));
    // Each push gets its own frame, so that the middle scene really enters and is then covered
    // before the top one comes.
    frames(1);
    director()->pushScene(JournalScene::create("top", &journal));
    frames(1);

    journal.clear();
    director()->popToRootScene();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), root);
    // The middle scene left the stage when it was covered, so what remains for it is cleanup and
    // destruction; the top one also has to exit.
    EXPECT_EQ(journal.count("middle:cleanup"), 1);
    EXPECT_EQ(journal.count("middle:destroyed"), 1);
    EXPECT_EQ(journal.count("top:exit"), 1);
    EXPECT_EQ(journal.count("top:cleanup"), 1);
    EXPECT_EQ(journal.count("top:destroyed"), 1);
    // The journal was cleared after the first entry, so this 1 is the return to the stage.
    EXPECT_EQ(journal.count("root:enter"), 1);
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheDirectorCleanly)
{
    Scene* only = JournalScene::create("only", &journal);
    director()->runWithScene(only);
    frames(1);
    journal.clear();

    director()->popScene();
    EXPECT_EQ(director()->getRunningScene(), only);  // the end comes with the next frame
    // With no scene left to show, this step carries out the end and returns false, which tells the
    // caller's loop to stop. Stepping again is allowed and returns false too.
    EXPECT_FALSE(director()->step(scenetest::kFrame));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_FALSE(director()->step(scenetest::kFrame));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal.lines(), (Lines{"only:exitStart", "only:exit", "only:cleanup", "only:destroyed"}));

    // An ended director does not move time.
    double now = Clock::now();
    frames(3);
    EXPECT_EQ(Clock::now(), now);
}

TEST_F(SceneStack, EndExitsEveryStackedScene)
{
    director()->runWithScene(JournalScene::create("below", &journal));
    frames(1);
    director()->pushScene(JournalScene::create("above", &journal));
    frames(1);
    journal.clear();
    director()->end();
    frames(1);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(journal.count("above:exit"), 1);
    EXPECT_EQ(journal.count("above:cleanup"), 1);
    // The covered scene had exited when the other was pushed, so its cleanup is checked here
    // rather than its exit.
    EXPECT_EQ(journal.count("below:cleanup"), 1);
    EXPECT_EQ(journal.count("below:destroyed"), 1);
    EXPECT_EQ(journal.count("above:destroyed"), 1);
}

TEST_F(SceneStack, StoppedAnimationFreezesTimeAndPauseFreezesOnlyTimers)
{
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule([&calls](float) { ++calls; }, "tick");
    // The baseline for the frame counts below, as running the scene has already used up some
    // frames.
    unsigned int framesBefore = director()->getTotalFrames();

    director()->stopAnimation();
    double frozenAt = Clock::now();
    frames(10);
    // A stopped director ignores the ten steps altogether: no timers, no clock and no frame count.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Clock::now(), frozenAt);
    EXPECT_EQ(director()->getTotalFrames(), framesBefore);

    director()->startAnimation();
    frames(2);
    EXPECT_EQ(calls, 2);

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    frames(3);
    EXPECT_EQ(calls, 2);
    // 2 frames after the restart plus 3 paused ones make 5. Pausing holds back the timers, but the
    // frame count and the clock go on.
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 5);
    EXPECT_NEAR(Clock::now(), frozenAt + 5 * scenetest::kFrame, 1e-6);
    director()->resume();
    frames(1);
    // One call for one frame: the three paused frames are not caught up on resume.
    EXPECT_EQ(calls, 3);
}

TEST_F(SceneStack, WithoutAViewTheVisibleAreaIsTheDesignSize)
{
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getWinSize(), Size(640, 960));
    EXPECT_EQ(director()->getVisibleSize(), Size(640, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 960));
    // The projection maps the design rectangle onto clip space.
    Vec3 topRight = director()->getProjection().transformPoint(Vec3(640, 960, 0));
    // The top right corner of the design, (640, 960), lands on (1, 1), the edge of clip space.
    EXPECT_NEAR(topRight.x, 1.f, 1e-5f);
    EXPECT_NEAR(topRight.y, 1.f, 1e-5f);
}

TEST_F(SceneStack, InputQueuedBeforeAFrameReachesListenersInThatFrame)
{
    Scene* scene = runScene();
    int released = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&released](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) ++released;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    InputEvent key;
    key.kind = InputEvent::Kind::KeyReleased;
    // 6 is the raw code that the listener sees as KEY_BACK.
    key.keyCode = 6;
    InputQueue::getInstance()->push(key);
    // Pushing just stores the event; listeners are called when the frame empties the queue.
    EXPECT_EQ(released, 0);
    frames(1);
    EXPECT_EQ(released, 1);
}

TEST_F(SceneStack, ResetClearsScenesAndServices)
{
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule([&calls](float) { ++calls; }, "tick");
    int plainTargetCalls = 0;
    // Just its address is used, as the timer's target. It belongs to no scene, so cleaning up
    // scenes would not remove this timer; the reset has to clear the scheduler itself.
    static int target;
    director()->getScheduler()->schedule([&plainTargetCalls](float) { ++plainTargetCalls; }, &target, 0.f,
                                         false, "plain");
    director()->reset();
    // Unlike the scene changes, a reset acts at once, without waiting for a frame.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(plainTargetCalls, 0);
    Scene* again = runScene();
    EXPECT_EQ(director()->getRunningScene(), again);
    again->schedule([&calls](float) { ++calls; }, "tick");
    frames(2);
    // Neither old timer ever ran, so calls was still 0 and both counts come from the new scene's
    // timer.
    EXPECT_EQ(calls, 2);
}

} // namespace
