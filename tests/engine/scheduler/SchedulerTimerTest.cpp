/*
 * Checks when and how often timers fire for given intervals, repeat counts, delays and step sizes.
 * A table of cases runs through one parameterised test at 60 frames a second, and single tests
 * cover catching up after a large step, rescheduling, keys, time scale and refused arguments. Each
 * test feeds time in through update and compares counters filled by the callbacks, so results
 * depend on the steps given and not on real time.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Any reference-counted object can own timers.
struct Target : Ref {};

void stepFrames(Scheduler& scheduler, int frames)
{
    for (int i = 0; i < frames; ++i) scheduler.update(kFrame);
}

struct TimerCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    float interval;
    // Runs after the first one: 0 gives a single call and 2 gives three.
    unsigned int repeat;
    // A delay above zero takes the place of the first interval and is not added to it. With both
    // at 7 s the first call comes at frame 420, not 840.
    float delay;
    int frames;
    int expectedFires;
    int firstFireFrame; // 1-based frame of the first call
};

class SchedulerTimerCounts : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimerCounts, FiresAsOftenAndAsLateAsAsked)
{
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    Target target;
    int fires = 0;
    // Stays -1 if the timer never fires, which no expected frame matches.
    int firstFrame = -1;
    int frame = 0;
    scheduler.schedule(
        [&](float) {
            ++fires;
            if (firstFrame < 0) firstFrame = frame;
        },
        &target, c.interval, c.repeat, c.delay, false, "timer");
    // The callback reads this counter, so it starts at 1 to match the 1-based frames of the table.
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fires, c.expectedFires);
    EXPECT_EQ(firstFrame, c.firstFireFrame);
}

// Times between two frames round up: 0.02 s is 1.2 frames, so the call comes in frame 2. In the
// seven-second case 20 s hold the fires at 7 s and 14 s, but not the one at 21 s.
INSTANTIATE_TEST_SUITE_P(
    Table, SchedulerTimerCounts,
    ::testing::Values(
        TimerCase{"every_0_1s_for_1s", 0.1f, kRepeatForever, 0.f, 60, 10, 6},
        TimerCase{"every_0_25s_for_1s", 0.25f, kRepeatForever, 0.f, 60, 4, 15},
        TimerCase{"every_0_05s_for_1s", 0.05f, kRepeatForever, 0.f, 60, 20, 3},
        TimerCase{"every_0_6s_for_2s", 0.6f, kRepeatForever, 0.f, 120, 3, 36},
        TimerCase{"every_frame", 0.f, kRepeatForever, 0.f, 60, 60, 1},
        TimerCase{"once_after_0_3s", 0.f, 0, 0.3f, 60, 1, 18},
        TimerCase{"once_after_0_02s", 0.f, 0, 0.02f, 60, 1, 2},
        TimerCase{"once_next_frame", 0.f, 0, 0.f, 60, 1, 1},
        TimerCase{"once_after_interval", 0.5f, 0, 0.f, 120, 1, 30},
        TimerCase{"three_runs_0_1s_apart", 0.1f, 2, 0.f, 60, 3, 6},
        TimerCase{"seven_second_delay_then_every_7s", 7.f, kRepeatForever, 7.f, 60 * 20, 2, 420},
        TimerCase{"delay_then_every_frame_twice", 0.f, 2, 0.5f, 60, 3, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchedulerTimer, CallbackGetsTheIntervalAndEveryFrameCallbacksTheFrameTime)
{
    Scheduler scheduler;
    Target target;
    std::vector<float> intervalDts, frameDts;
    // An interval timer is handed its interval, although the frame that sets it off lasted only
    // 1/60 s. With an interval of 0 there is no such value, so the callback gets the frame time.
    scheduler.schedule([&](float dt) { intervalDts.push_back(dt); }, &target, 0.1f, false, "interval");
    scheduler.schedule([&](float dt) { frameDts.push_back(dt); }, &target, 0.f, false, "frame");
    stepFrames(scheduler, 12);
    ASSERT_EQ(intervalDts.size(), 2u);
    EXPECT_FLOAT_EQ(intervalDts[0], 0.1f);
    ASSERT_EQ(frameDts.size(), 12u);
    EXPECT_FLOAT_EQ(frameDts[0], kFrame);
}

TEST(SchedulerTimer, OneLargeStepFiresEveryIntervalItCovers)
{
    Scheduler scheduler;
    Target target;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.1f, false, "catch_up");
    // 1.05 s holds ten whole intervals, and each call gets 0.1 s, not the size of the step.
    scheduler.update(1.05f);
    ASSERT_EQ(dts.size(), 10u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 0.1f);
    // The 0.05 s left over counts towards the next fire.
    scheduler.update(0.05f);
    EXPECT_EQ(dts.size(), 11u);
}

TEST(SchedulerTimer, OneLargeStepHonoursTheRepeatCount)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &target, 0.1f, 2, 0.f, false, "three");
    // Five seconds would owe 50 fires, but the repeat of 2 ends the timer after three and removes
    // its key within this same update.
    scheduler.update(5.f);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(scheduler.isScheduled("three", &target));
}

TEST(SchedulerTimer, CatchUpIsBoundedPerUpdate)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &target, 0.001f, false, "tiny");
    // 10 s at 0.001 s would be about 10000 calls. The limit keeps one long stall from blocking an
    // update with them.
    scheduler.update(10.f);
    EXPECT_EQ(fires, Scheduler::kMaxFiresPerUpdate);
    // The dropped backlog does not come back later.
    fires = 0;
    // Half an interval can complete at most one fire, so more than one would mean that old backlog
    // was kept.
    scheduler.update(0.0005f);
    EXPECT_LE(fires, 1);
}

TEST(SchedulerTimer, RescheduleRestartsTheTimerWithTheNewValues)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    auto hold = [&](float) { ++fires; };
    scheduler.schedule(hold, &target, 0.f, 0, 0.3f, false, "hold");
    stepFrames(scheduler, 12); // 0.2 s
    scheduler.schedule(hold, &target, 0.f, 0, 0.3f, false, "hold");
    stepFrames(scheduler, 12); // 0.4 s in all: the first hold would have fired at 0.3 s
    EXPECT_EQ(fires, 0);
    stepFrames(scheduler, 6);  // 0.3 s after the second schedule
    EXPECT_EQ(fires, 1);

    // A repeating key changes interval without becoming two timers.
    fires = 0;
    scheduler.schedule(hold, &target, 0.1f, false, "tick");
    // Two fires in one second fit the 0.5 s interval alone. If the 0.1 s timer had lived on, there
    // would be twelve.
    scheduler.schedule(hold, &target, 0.5f, false, "tick");
    stepFrames(scheduler, 60);
    EXPECT_EQ(fires, 2);
}

TEST(SchedulerTimer, KeysArePerTarget)
{
    Scheduler scheduler;
    Target a, b;
    int firesA = 0, firesB = 0;
    scheduler.schedule([&](float) { ++firesA; }, &a, 0.1f, false, "same");
    scheduler.schedule([&](float) { ++firesB; }, &b, 0.1f, false, "same");
    // Removes the key for one target only. The other target's timer under the same key keeps its
    // ten fires a second.
    scheduler.unschedule("same", &a);
    stepFrames(scheduler, 60);
    EXPECT_EQ(firesA, 0);
    EXPECT_EQ(firesB, 10);
    EXPECT_FALSE(scheduler.isScheduled("same", &a));
    EXPECT_TRUE(scheduler.isScheduled("same", &b));
}

TEST(SchedulerTimer, TimeScaleStretchesTime)
{
    Scheduler scheduler;
    Target target;
    int fires = 0;
    float frameDt = 0.f;
    scheduler.schedule([&](float) { ++fires; }, &target, 0.1f, false, "tick");
    scheduler.scheduleUpdate(&target, 0, false, [&](float dt) { frameDt = dt; });
    // Applies to what is already scheduled: 60 frames now count as 0.5 s, so the 0.1 s timer fires
    // five times, and per-frame updates get the scaled time as well.
    scheduler.setTimeScale(0.5f);
    stepFrames(scheduler, 60);
    EXPECT_EQ(fires, 5);
    EXPECT_FLOAT_EQ(frameDt, kFrame * 0.5f);
}

TEST(SchedulerTimer, RejectsMissingPieces)
{
    Scheduler scheduler;
    Target target;
    scheduler.schedule(SchedulerFunc(), &target, 0.1f, false, "no_callback");
    // There is no target to ask about afterwards, so this case is covered by the frames run at the
    // end.
    scheduler.schedule([](float) {}, nullptr, 0.1f, false, "no_target");
    scheduler.schedule([](float) {}, &target, 0.1f, false, "");
    EXPECT_FALSE(scheduler.isScheduled("no_callback", &target));
    EXPECT_FALSE(scheduler.isScheduled("", &target));
    // If any incomplete timer had been accepted, these frames would make it run.
    stepFrames(scheduler, 10);
}

} // namespace
