/*
 * Drives a Scheduler by hand, in 1/60 s frames or one large step, and checks how it behaves when
 * its set of timers changes. Callbacks count or log their calls in locals captured by reference,
 * and the tests compare these with what the elapsed time should have produced. The cases cover
 * pausing, changes made from inside a running callback, the order of per-frame updates and timers,
 * and functions queued for the next update. Each test has its own Scheduler, so nothing carries
 * over. The captured locals must outlive the last update call.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Target : Ref {};

// Advances the clock by frames / 60 seconds. Six frames stand for 0.1 s, and tests expect a 0.1 s
// timer on exactly the sixth, so rounding in the summed floats must not push it to the seventh.
void stepFrames(Scheduler& scheduler, int frames)
{
    for (int i = 0; i < frames; ++i) scheduler.update(kFrame);
}

TEST(SchedulerPause, PausedTargetStopsAndResumesWhereItWas)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    int updates = 0;
    scheduler.schedule([&](float) { ++fires; }, &target, 0.1f, false, "tick");
    scheduler.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    stepFrames(scheduler, 3); // 0.05 s
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    // One second, enough for ten fires and sixty updates if the pause leaked.
    stepFrames(scheduler, 60);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(updates, 3);
    scheduler.resumeTarget(&target);
    // The 0.05 s gathered before the pause must survive it. Had pausing reset the timer, these
    // three frames would bring it only halfway and fires would stay 0.
    stepFrames(scheduler, 3); // 0.1 s of unpaused time
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(updates, 6);
}

TEST(SchedulerPause, NewSchedulesOfAPausedTargetStartPaused)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    // Nothing is scheduled yet, so the scheduler has to remember the pause for a target that has
    // no timers.
    scheduler.pauseTarget(&target);
    // The paused argument is false, yet the target's own pause wins. An interval of 0 is due every
    // frame, so ten frames would otherwise give ten fires.
    scheduler.schedule([&](float) { ++fires; }, &target, 0.f, false, "later");
    stepFrames(scheduler, 10);
    EXPECT_EQ(fires, 0);
    scheduler.resumeTarget(&target);
    stepFrames(scheduler, 1);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerPause, ScheduledPausedOnAFreshTargetWaitsForResume)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    // Here the pause comes from the paused argument, and resumeTarget must lift it just like one
    // set by pauseTarget. A repeat of 0 means a single run, hence one fire in the five frames
    // after resuming.
    scheduler.schedule([&](float) { ++fires; }, &target, 0.f, 0, 0.f, true, "once");
    stepFrames(scheduler, 5);
    EXPECT_EQ(fires, 0);
    scheduler.resumeTarget(&target);
    stepFrames(scheduler, 5);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerPause, PausingItselfStopsACatchUp)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    scheduler.schedule(
        [&](float) {
            // The one-second update below owes ten fires. The pause has to be noticed between two
            // of them, not just between updates, so the remaining eight are not delivered.
            if (++fires == 2) scheduler.pauseTarget(&target);
        },
        &target, 0.1f, false, "tick");
    scheduler.update(1.f);
    EXPECT_EQ(fires, 2);
}

TEST(SchedulerPause, UnscheduleAllForgetsThePauseState)
{
    Scheduler scheduler;
    Target target;
    scheduler.pauseTarget(&target);
    // The target has no timers here, so clearing the pause must not depend on finding any.
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST(SchedulerReentry, UnscheduleOwnKeyInsideItsCallback)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    scheduler.schedule(
        [&](float) {
            ++fires;
            // Removes the timer whose callback is running. The call still has to finish, and the
            // 19 fires left in this update are dropped.
            scheduler.unschedule("self", &target);
        },
        &target, 0.1f, false, "self");
    scheduler.update(2.f); // would owe 20 fires
    stepFrames(scheduler, 60);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(scheduler.isScheduled("self", &target));
}

TEST(SchedulerReentry, UnscheduleOtherTargetsBeforeTheyRunThisFrame)
{
    Scheduler scheduler;
    Target first, second, third;
    std::vector<std::string> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back("first");
            // The first target's timer runs earliest because it was scheduled earliest, so both
            // others are removed while still waiting for their turn in the same frame. On the
            // second frame these calls find nothing left to remove and must do no harm.
            scheduler.unschedule("t", &second);
            scheduler.unscheduleAllForTarget(&third);
        },
        &first, 0.f, false, "t");
    scheduler.schedule([&](float) { calls.push_back("second"); }, &second, 0.f, false, "t");
    scheduler.schedule([&](float) { calls.push_back("third"); }, &third, 0.f, false, "t");
    scheduler.scheduleUpdate(&third, 0, false, [&](float) { calls.push_back("third-update"); });
    stepFrames(scheduler, 2);
    // The third target's update runs before timers in the first frame, then it is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"third-update", "first", "first"}));
}

TEST(SchedulerReentry, UnscheduleAllInsideACallback)
{
    Scheduler scheduler;
    Target a, b;
    int fires = 0;
    scheduler.schedule(
        [&](float) {
            ++fires;
            // Also takes away the other target's timer, which is due in this same frame and must
            // be skipped although the pass over the timers has already begun.
            scheduler.unscheduleAll();
        },
        &a, 0.f, false, "stop_all");
    scheduler.schedule([&](float) { ++fires; }, &b, 0.f, false, "other");
    stepFrames(scheduler, 5);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerReentry, ScheduledInsideACallbackStartsNextFrame)
{
    Scheduler scheduler;
    Target target;
    std::vector<int> frames;
    int frame = 0;
    scheduler.schedule(
        [&](float) {
            // Adds a timer to the very target whose timers are being run. It is due at once, but
            // must wait for the next frame even so.
            scheduler.schedule([&](float) { frames.push_back(frame); }, &target, 0.f, 0, 0.f, false,
                               "next_frame");
        },
        &target, 0.f, 0, 0.f, false, "arm");
    // The callbacks read the loop variable, so the recorded value is the frame they ran in: armed
    // in frame 1, run in frame 2, and not again in frame 3 because its repeat is 0.
    for (frame = 1; frame <= 3; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{2}));
}

TEST(SchedulerReentry, LastCallSeesItselfGoneAndMayReArm)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    // A named std::function lets the callback pass itself to schedule again. It captures itself by
    // reference, so it has to stay in scope while the timer can fire.
    std::function<void(float)> once = [&](float) {
        // A timer on its last run is removed before the call, not after it. Otherwise the removal
        // would also take away what the callback has just scheduled under the same key.
        EXPECT_FALSE(scheduler.isScheduled("again", &target));
        if (++fires < 3) scheduler.schedule(once, &target, 0.f, 0, 0.1f, false, "again");
    };
    scheduler.schedule(once, &target, 0.f, 0, 0.1f, false, "again");
    stepFrames(scheduler, 60);
    EXPECT_EQ(fires, 3);
}

TEST(SchedulerReentry, RescheduleInsideItsOwnCallbackRestarts)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    std::function<void(float)> tick = [&](float) {
        ++fires;
        // Replaces the running timer under its own key. The nine further 0.1 s fires that the
        // large step would owe go with the old one.
        scheduler.schedule(tick, &target, 0.5f, false, "tick");
    };
    scheduler.schedule(tick, &target, 0.1f, false, "tick");
    scheduler.update(1.f); // one fire, then the new 0.5 s interval counts from now
    EXPECT_EQ(fires, 1);
    stepFrames(scheduler, 30);
    EXPECT_EQ(fires, 2);
}

TEST(SchedulerUpdate, RunsByPriorityBeforeTimers)
{
    Scheduler scheduler;
    Target a, b, c, d, timerOwner;
    std::vector<std::string> calls;
    // Scheduled before all the updates and still expected last, since timers run after every
    // update whatever the order of registration.
    scheduler.schedule([&](float) { calls.push_back("timer"); }, &timerOwner, 0.f, false, "t");
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { calls.push_back("5"); });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { calls.push_back("-1"); });
    scheduler.scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("0"); });
    // Lower priorities run earlier, and the system priority comes even before -1.
    scheduler.scheduleUpdate(&d, Scheduler::PRIORITY_SYSTEM, false,
                             [&](float) { calls.push_back("system"); });
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"system", "-1", "0", "5", "timer"}));
}

TEST(SchedulerUpdate, RemovingTargetsKeepsTheOthersInOrder)
{
    // Updates by priority (equal priorities in the order scheduled), then timers in the order
    // their targets became known, also after targets in between left and new ones came.
    Scheduler scheduler;
    // Sized once and never grown, because the scheduler is given the addresses of the elements.
    std::vector<Target> targets(6);
    std::vector<std::string> calls;
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string name = std::to_string(i);
        // Even indexes get priority 0 and odd ones 1. The name is captured by value since it ends
        // with the loop pass.
        scheduler.scheduleUpdate(&targets[i], int(i % 2), false,
                                 [&calls, name](float) { calls.push_back("u" + name); });
        scheduler.schedule([&calls, name](float) { calls.push_back("t" + name); }, &targets[i],
                           0.f, false, "tick");
    }
    // Three kinds of removal: target 2 loses both its update and timer, target 3 just the update,
    // target 0 just the timer.
    scheduler.unscheduleAllForTarget(&targets[2]);
    scheduler.unscheduleUpdate(&targets[3]);
    scheduler.unschedule("tick", &targets[0]);
    Target late;
    // Joins the end of priority 0, so it runs after u4 but before u1, which has priority 1.
    scheduler.scheduleUpdate(&late, 0, false, [&](float) { calls.push_back("late"); });
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"u0", "u4", "late", "u1", "u5", "t1", "t3", "t4",
                                               "t5"}));
}

TEST(SchedulerUpdate, UnscheduleUpdateFromInsideItself)
{
    Scheduler scheduler;
    Target target;
    int updates = 0;
    scheduler.scheduleUpdate(&target, 0, false, [&](float) {
        // The update ends itself on its second call, and the three frames left must not call it
        // again.
        if (++updates == 2) scheduler.unscheduleUpdate(&target);
    });
    stepFrames(scheduler, 5);
    EXPECT_EQ(updates, 2);
}

TEST(SchedulerMainThread, QueuedFunctionsRunFirstInTheNextUpdate)
{
    Scheduler scheduler;
    Target target;
    std::vector<std::string> calls;
    scheduler.scheduleUpdate(&target, Scheduler::PRIORITY_SYSTEM, false,
                             [&](float) { calls.push_back("update"); });
    // The function is queued on another thread but runs inside update. Joining first makes sure it
    // is in the queue, and keeps the two threads from using the log at once.
    std::thread worker([&] {
        scheduler.performFunctionInMainThread([&] {
            calls.push_back("queued");
            // Queued while the queue is being worked off, so it waits for the following update.
            // Running it at once would let a function that requeues itself keep an update from
            // ending.
            scheduler.performFunctionInMainThread([&] { calls.push_back("queued-later"); });
        });
    });
    worker.join();
    EXPECT_TRUE(calls.empty());
    scheduler.update(kFrame);
    // Queued functions come even before an update with the system priority.
    EXPECT_EQ(calls, (std::vector<std::string>{"queued", "update"}));
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"queued", "update", "queued-later", "update"}));
}

TEST(SchedulerMainThread, WhatAQueuedFunctionSchedulesStartsNextUpdate)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    // The queued function runs ahead of the timers in the same update, yet the timer it adds must
    // not fire until the next one.
    scheduler.performFunctionInMainThread(
        [&] { scheduler.schedule([&](float) { ++fires; }, &target, 0.f, 0, 0.f, false, "loaded"); });
    scheduler.update(kFrame);
    EXPECT_EQ(fires, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fires, 1);
}

} // namespace
