/*
 * Runs particle emitters through simulated time and checks how many particles live, where they are
 * and when the emitter ends. configFrom turns a few keys into a config, and run advances an
 * emitter in frames of 1/60 s. The fixture seeds the shared random generator before each test, so
 * spread values repeat from run to run.
 */
#include "ParticleTestSupport.h"

#include "engine/base/Random.h"
#include "engine/particle/ParticleEmitter.h"
#include "engine/particle/PropertyList.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using namespace particletest;

namespace {

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a config. After a failure the test goes on with whatever was read.
ParticleConfig configFrom(const Keys& keys)
{
    std::string text = makePlist(keys), error;
    PropertyList list;
    ParticleConfig config;
    EXPECT_TRUE(list.parse(text.data(), text.size(), error) &&
                ParticleConfig::fromPropertyList(list, config, error))
        << error;
    return config;
}

// Steps like the director: 1/60 s frames.
void run(ParticleEmitter& emitter, float seconds, const Mat4& toReference = Mat4{})
{
    // Adding 0.5 rounds to the nearest frame count. Without it, a product that lands just below a
    // whole number would lose a frame in the cast.
    for (int i = 0, frames = static_cast<int>(seconds * 60.f + 0.5f); i < frames; ++i) {
        emitter.update(1.f / 60.f, toReference);
    }
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { Random::seed(7); }
};

TEST_F(ParticleEmitterTest, EndlessEmitterKeepsEmittingAtItsRate)
{
    // A life of 100 s outlasts the test, so nothing dies and the count equals the births: 20 after
    // one second, 60 after three. The tolerance of one allows for a birth that falls on a frame
    // boundary.
    ParticleEmitter emitter(configFrom({{"maxParticles", integer(1000)},
                                        {"particleLifespan", real(100)},
                                        {"emissionRate", real(20)}}));
    run(emitter, 1.f);
    EXPECT_NEAR(static_cast<double>(emitter.getParticleCount()), 20.0, 1.0);
    run(emitter, 2.f);
    EXPECT_NEAR(static_cast<double>(emitter.getParticleCount()), 60.0, 1.0);
    EXPECT_TRUE(emitter.isActive());
}

TEST_F(ParticleEmitterTest, EndlessEmitterHoldsAFullPoolForever)
{
    // Implicit rate: 50 particles living 0.5 s are replaced as fast as they die.
    ParticleEmitter emitter(configFrom({{"maxParticles", integer(50)}, {"particleLifespan", real(0.5f)}}));
    // The rate follows from pool and life: 50 / 0.5 s = 100 births a second. The lower bound
    // leaves room for slots that are empty between a death and the next birth.
    run(emitter, 10.f);
    EXPECT_TRUE(emitter.isActive());
    EXPECT_GE(emitter.getParticleCount(), 45u);
    EXPECT_LE(emitter.getParticleCount(), 50u);
}

TEST_F(ParticleEmitterTest, AHugeRateOfLifelessParticlesEndsEachFrame)
{
    // Every birth has no life, and the interval is far below the counter's precision: each
    // frame still ends, with nothing emitted.
    for (float rate : {1e30f, std::numeric_limits<float>::infinity(), 1e8f}) {
        SCOPED_TRACE(rate);
        // Particles without life never fill the pool, so a full pool cannot be what stops the
        // births within a frame.
        ParticleEmitter emitter(configFrom({{"maxParticles", integer(50)},
                                            {"particleLifespan", real(0)},
                                            {"emissionRate", real(rate)}}));
        run(emitter, 0.5f);
        EXPECT_EQ(emitter.getParticleCount(), 0u);
    }
    // Living particles still fill the pool at once.
    ParticleEmitter emitter(configFrom({{"maxParticles", integer(50)},
                                        {"particleLifespan", real(10)},
                                        {"emissionRate", real(1e30f)}}));
    // A single frame is enough here. The births stop at 50 because living particles keep their
    // slots.
    run(emitter, 1.f / 60.f);
    EXPECT_EQ(emitter.getParticleCount(), 50u);
}

TEST_F(ParticleEmitterTest, FiniteEmitterEndsAfterItsDurationPlusTheLongestLife)
{
    ParticleEmitter emitter(configFrom({{"duration", real(0.5f)},
                                        {"particleLifespan", real(1.f)},
                                        {"particleLifespanVariance", real(0.25f)}}));
    // An emitter stops being active when its births end, but is finished only when the last
    // particle has died as well.
    run(emitter, 0.5f);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_GT(emitter.getParticleCount(), 0u);
    run(emitter, 0.5f); // 1.0 s: the first births are just dying
    EXPECT_FALSE(emitter.isFinished());
    // The longest life is 1 + 0.25 s, so a particle born at the very end, 0.5 s, is dead by 1.75
    // s.
    run(emitter, 0.8f); // 1.8 s > 0.5 + 1.25
    EXPECT_TRUE(emitter.isFinished());
}

TEST_F(ParticleEmitterTest, StopLetsTheLivingFinishAndResetStartsOver)
{
    ParticleEmitter emitter(configFrom({}));
    run(emitter, 0.5f);
    size_t living = emitter.getParticleCount();
    ASSERT_GT(living, 0u);
    emitter.stop();
    run(emitter, 0.1f);
    // No births follow a stop, so the count can only stay or fall.
    EXPECT_LE(emitter.getParticleCount(), living);
    EXPECT_GT(emitter.getParticleCount(), 0u);
    run(emitter, 1.f);
    EXPECT_TRUE(emitter.isFinished());

    // The reset brings a finished emitter back to its first moment: active, empty, with its clock
    // at zero.
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    EXPECT_EQ(emitter.getElapsed(), 0.f);
    run(emitter, 0.2f);
    EXPECT_GT(emitter.getParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, ParticlesAreBornAtTheSourceInThePositionTypesSpace)
{
    ParticleEmitter emitter(configFrom({{"speed", real(0)}, {"sourcePositionVariancex", real(5)}}));
    emitter.setSourcePosition(Vec2(10, 20));
    // The matrix moves the source from (10, 20) to (110, 20), which each particle keeps as
    // startPos. pos is the offset from there, so the spread of 5 shows up in pos.x alone, and with
    // no speed it stays as it was at birth.
    emitter.update(0.05f, Mat4::translation(100, 0));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(emitter.getParticles().empty());
    for (const Particle& p : emitter.getParticles()) {
        EXPECT_EQ(p.startPos, Vec2(110, 20));
        EXPECT_LE(std::abs(p.pos.x), 5.f);
        EXPECT_EQ(p.pos.y, 0.f);
    }
}

TEST_F(ParticleEmitterTest, GravityModeFallsAndSizeAndColourChangeOverLife)
{
    // A rate of 1000 means a birth every millisecond, so the one slot is filled within the first
    // frame of about 16.7 ms.
    ParticleEmitter emitter(configFrom({{"maxParticles", integer(1)},
                                        {"speed", real(0)},
                                        {"gravityy", real(-100)},
                                        {"particleLifespan", real(1)},
                                        {"emissionRate", real(1000)}}));
    emitter.update(1.f / 60.f, Mat4{});
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    run(emitter, 0.5f);
    // The particle lives for 1 s and is about half a second old, so this is still the one born in
    // the first frame. At half its life the size is 8 + (2 - 8) * 0.5 = 5 and the alpha is 0.5.
    const Particle& p = emitter.getParticles()[0];
    EXPECT_LT(p.pos.y, -10.f); // about g t² / 2 = -12.5
    EXPECT_FLOAT_EQ(p.pos.x, 0.f);
    EXPECT_NEAR(p.size, 5.f, 0.3f);       // 8 -> 2
    EXPECT_NEAR(p.color.a, 0.5f, 0.05f);  // 1 -> 0
}

TEST_F(ParticleEmitterTest, RadiusModeCirclesTheSource)
{
    // The angle variance of 180 spreads the particles around the whole circle, so the radius is
    // checked in many directions.
    ParticleEmitter emitter(configFrom({{"emitterType", integer(1)},
                                        {"maxRadius", real(40)},
                                        {"rotatePerSecond", real(90)},
                                        {"angleVariance", real(180)},
                                        {"particleLifespan", real(5)}}));
    run(emitter, 1.f);
    ASSERT_GT(emitter.getParticleCount(), 10u);
    for (const Particle& p : emitter.getParticles()) {
        // Rotation changes the angle but not the distance from the source; the tolerance covers
        // rounding.
        EXPECT_NEAR(p.pos.length(), 40.f, 0.01f);
    }
}

TEST_F(ParticleEmitterTest, SameSeedSameParticles)
{
    Keys keys = {{"angleVariance", real(180)}, {"speedVariance", real(30)}};
    Random::seed(42);
    ParticleEmitter a(configFrom(keys));
    run(a, 0.5f);
    // Both emitters draw from one shared generator. The first has to finish its run before the
    // seed is set again, or their draws would mix.
    Random::seed(42);
    ParticleEmitter b(configFrom(keys));
    run(b, 0.5f);
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    for (size_t i = 0; i < a.getParticleCount(); ++i) {
        // Exact comparison is right here: equal draws and equal steps go through the same
        // arithmetic.
        EXPECT_EQ(a.getParticles()[i].pos, b.getParticles()[i].pos);
    }
}

} // namespace
