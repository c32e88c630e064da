/*
 * Checks how the text of a property list becomes a ParticleConfig. Each test builds a list with
 * makePlist, replacing or adding a few keys, and sends it through read, which parses the text and
 * then converts the list. The results cover mapped fields, defaults, rejected lists and the cap on
 * the particle count.
 */
#include "ParticleTestSupport.h"

#include "engine/particle/ParticleConfig.h"
#include "engine/particle/PropertyList.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace particletest;

namespace {

bool read(const std::string& text, ParticleConfig& config, std::string& error)
{
    // The && skips the conversion when parsing fails, so error holds the message of the step that
    // went wrong.
    PropertyList list;
    return list.parse(text.data(), text.size(), error) &&
           ParticleConfig::fromPropertyList(list, config, error);
}

TEST(ParticleConfig, ReadsTheEditorFields)
{
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(read(makePlist({{"emitterType", integer(1)},
                                {"maxRadius", real(80)},
                                {"minRadius", real(10)},
                                {"rotatePerSecond", real(45)},
                                {"gravityx", real(3)},
                                {"gravityy", real(-9)},
                                {"startColorRed", real(0.5f)},
                                {"finishColorVarianceBlue", real(0.25f)},
                                {"sourcePositionx", real(160)},
                                {"sourcePositionVariancey", real(7)},
                                {"positionType", integer(2)},
                                {"duration", real(0.5f)},
                                {"textureFileName", str("spark, big.png")}}),
                     c, error))
        << error;
    // This key is not among those given above, so the value comes from the list that makePlist
    // starts with.
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    // The file speaks of a maximum and a minimum radius, the config of start and end: particles
    // begin at 80 and finish at 10.
    EXPECT_FLOAT_EQ(c.radius.startRadius, 80);
    EXPECT_FLOAT_EQ(c.radius.endRadius, 10);
    EXPECT_FLOAT_EQ(c.radius.rotatePerSecond, 45);
    EXPECT_EQ(c.gravity.gravity, Vec2(3, -9));
    EXPECT_FLOAT_EQ(c.startColor.r, 0.5f);
    EXPECT_FLOAT_EQ(c.endColorVar.b, 0.25f);
    // Only x was given, so y stays 0. The variance below is the mirror case, with only y given.
    EXPECT_EQ(c.position, Vec2(160, 0));
    EXPECT_EQ(c.positionVar, Vec2(0, 7));
    EXPECT_EQ(c.positionType, PositionType::Grouped);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.blend, BlendFunc::ADDITIVE);
    // The comma and the space have to survive parsing as part of one string.
    EXPECT_EQ(c.textureFileName, "spark, big.png");
    // No rate in the file: enough births to keep the pool full over one life.
    EXPECT_FLOAT_EQ(c.emissionRate, 100.f);
}

TEST(ParticleConfig, DefaultsForOptionalFields)
{
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(read(makePlist({{"duration", ""}, {"finishParticleSize", ""}, {"emissionRate", real(7)},
                                {"positionType", integer(9)}, {"blendFuncSource", integer(12345)}}),
                     c, error));
    EXPECT_EQ(c.duration, ParticleConfig::DURATION_INFINITY);
    EXPECT_EQ(c.endSize, ParticleConfig::SAME_AS_START);
    // A rate in the file wins over the one otherwise derived from pool size and life.
    EXPECT_FLOAT_EQ(c.emissionRate, 7.f);
    // Position type 9 is not a known one and falls back to Free without failing the read.
    EXPECT_EQ(c.positionType, PositionType::Free);
    EXPECT_EQ(c.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED); // an unknown factor keeps the default
}

TEST(ParticleConfig, RejectsListsThatDescribeNoEmitter)
{
    // Each row spoils one key, and the error has to name that key.
    const struct { particletest::Keys keys; const char* reason; } cases[] = {
        {{{"maxParticles", ""}}, "maxParticles"},
        {{{"maxParticles", integer(0)}}, "maxParticles"},
        {{{"maxParticles", str("lots")}}, "maxParticles"},
        {{{"emitterType", integer(3)}}, "emitterType"},
    };
    for (const auto& c : cases) {
        ParticleConfig config;
        std::string error;
        EXPECT_FALSE(read(makePlist(c.keys), config, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ParticleConfig, CapsTheParticleCount)
{
    ParticleConfig c;
    std::string error;
    // Two billion still fits a 32-bit int, so this tests the cap and not number overflow. Too many
    // particles are reduced to the limit, while zero is rejected.
    ASSERT_TRUE(read(makePlist({{"maxParticles", integer(2000000000)}}), c, error));
    EXPECT_EQ(c.maxParticles, ParticleConfig::MAX_PARTICLES_LIMIT);
}

} // namespace
