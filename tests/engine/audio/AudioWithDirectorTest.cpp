/*
 * Checks that the director's frame loop and the sound are independent: stopping, pausing or
 * restarting frames changes nothing audible unless the caller also tells AudioEngine. The fixture
 * brings up the test app first, then the audio environment and a running empty scene, and frames
 * are stepped by hand between the calls.
 */
#include "AudioTestSupport.h"
#include "support/TestApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using engine::AudioEngine;
using engine::Director;

namespace {

class AudioWithDirector : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        audiotest::setUpAudioEnvironment();
        audio = AudioEngine::getInstance();
        Director::getInstance()->runWithScene(engine::Scene::create());
        stepFrames(1);
    }
    void TearDown() override
    {
        audio->stopAllEffects();
        audio->stopBackgroundMusic();
        // A test may leave the director stopped and paused. It is shared, so both states are
        // undone before the base fixture shuts down.
        Director::getInstance()->startAnimation();
        Director::getInstance()->resume();
        AppFixture::TearDown();
    }
    AudioEngine* audio = nullptr;
};

TEST_F(AudioWithDirector, StoppingOrPausingTheDirectorLeavesTheSoundAlone)
{
    Director* director = Director::getInstance();
    audio->playBackgroundMusic("spa,makeup theme.mp3", true);
    unsigned int loop = audio->playEffect("loop, tone.ogg", true);

    // Both ways of halting are applied in turn, with frames stepped after each so that any effect
    // on the sound would have time to show.
    director->stopAnimation();
    stepFrames(3);
    director->pause();
    stepFrames(3);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(loop));
}

TEST_F(AudioWithDirector, MusicPausesWithTheFrameLoopOnlyWhenTheCallerAsks)
{
    // What the app does on going to the background, and back.
    Director* director = Director::getInstance();
    audio->playBackgroundMusic("spa,makeup theme.mp3", true);
    // Two separate calls are needed: the first halts frames only, the second silences the music
    // and keeps its name.
    director->stopAnimation();
    audio->pauseBackgroundMusic();
    stepFrames(3);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "spa,makeup theme.mp3");

    director->startAnimation();
    stepFrames(3);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()); // the frame loop does not resume it
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

} // namespace
