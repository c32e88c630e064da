/*
 * Checks how SoundCache resamples an effect for a pitch and reuses the result, then that
 * AudioEngine plays a pitched effect and reports its pitch.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundCache.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

class PitchShiftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audiotest::setUpAudioEnvironment();
        // The cache under test is used directly, without the engine, and SDL_mixer can load chunks
        // only while its audio is open.
        engine::AudioEngine::getInstance()->getDriverName(); // opens the mixer
        name = audiotest::writeTone("pitched tone.wav", 0.5f);
    }
    std::string name;
};

TEST_F(PitchShiftTest, PitchChangesTheLengthOfTheSoundAndIsKept)
{
    engine::SoundCache cache;
    Mix_Chunk* plain = cache.getEffect(name);
    ASSERT_NE(plain, nullptr);
    // Length goes with 1 / pitch, so 2 halves it. Pitch is held to 0.25..4: 10 gives 1 / 4 = 0.25
    // and 0.01 gives 4. At 1.003 the plain length is expected.
    const struct { float pitch; double lengthRatio; } cases[] = {
        {2.f, 0.5}, {0.5f, 2.0}, {1.003f, 1.0}, {10.f, 0.25}, {0.01f, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        Mix_Chunk* chunk = cache.getEffect(name, c.pitch);
        ASSERT_NE(chunk, nullptr);
        EXPECT_NEAR(static_cast<double>(chunk->alen) / plain->alen, c.lengthRatio, 0.01);
        EXPECT_EQ(cache.getEffect(name, c.pitch), chunk); // made once
    }
    // A pitch this close to 1 shares the unpitched chunk itself instead of making a copy.
    EXPECT_EQ(cache.getEffect(name, 1.003f), plain);
}

TEST_F(PitchShiftTest, APitchedEffectPlaysAndIsRecorded)
{
    auto* audio = engine::AudioEngine::getInstance();
    unsigned int id = audio->playEffect(name, true, 1.5f);
    ASSERT_NE(id, 0u);
    auto effects = audio->getPlayingEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(effects[0].pitch, 1.5f);
    audio->stopAllEffects();
}

} // namespace
