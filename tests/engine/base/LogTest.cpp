/*
 * Covers three process-wide helpers: the log sink and assertions, the game clock, and the seeded
 * random source. Their state is shared, so the log and clock tests put back the default sink and
 * reset the clock when they are done.
 */
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, AssertionLogsItsMessageAndPlaceAndGoesOn)
{
    std::vector<engine::LogLine> lines;
    engine::log::setSink([&](const engine::LogLine& line) { lines.push_back(line); });
    bool reachedAfter = false;
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic is broken");
    reachedAfter = true;
    // The sink refers to a local vector, so it is removed before the checks, where a failed ASSERT
    // would leave the function early.
    engine::log::setSink(nullptr);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, engine::LogPriority::Error);
    EXPECT_NE(lines[0].message.find("Assert failed: arithmetic is broken"), std::string::npos);
    EXPECT_NE(lines[0].message.find("LogTest.cpp"), std::string::npos);
    EXPECT_TRUE(reachedAfter);
}

TEST(Clock, MovesOnlyWithGameTimeAndKeepsWallTimePast2038)
{
    // In seconds this is 2218000000, above the signed 32-bit limit of 2147483647, so a narrower
    // type would wrap.
    const int64_t year2040 = 2218000000000LL; // milliseconds, in 2040
    engine::Clock::reset(year2040);
    EXPECT_EQ(engine::Clock::now(), 0.0);
    engine::Clock::advance(1.5);
    engine::Clock::advance(-3); // time never runs backwards
    EXPECT_DOUBLE_EQ(engine::Clock::now(), 1.5);
    // Wall time is the start value plus game time: 1.5 s adds 1500 ms, and the negative step adds
    // nothing.
    EXPECT_EQ(engine::Clock::epochMillis(), year2040 + 1500);
    engine::Clock::reset();
}

TEST(Random, SameSeedReplaysAndRangesHold)
{
    engine::Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::nextInt(3, 9));
    engine::Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::nextInt(3, 9), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 9);
    }
    // Both ends are included, so a range of one value can give only that value.
    EXPECT_EQ(engine::Random::nextInt(5, 5), 5);
    EXPECT_EQ(engine::Random::nextInt(7, 2), 7); // an empty range gives its low end
    float f = engine::Random::next01();
    EXPECT_GE(f, 0.f);
    EXPECT_LT(f, 1.f);
}

} // namespace
