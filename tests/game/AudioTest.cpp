/*
 * Checks the app's audio switches, volumes and remembered music track by driving the one
 * process-wide audio object and reading back what the engine and the stored settings then hold.
 * That object outlives each test, so the fixture reloads its settings and clears the remembered
 * track both before and after a test. The tests follow a setting from a switch or setter into the
 * store, and from the store back through loadAudioConfig(). Others show that music, effects and
 * volume react differently to the master, effect and volume switches.
 */
#include "support/TestApp.h"

#include "AppDelegate.h"
#include "util/QKAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"

#include <memory>

using namespace engine;

namespace {
const char* kTrackA = "sound/bg/necklace.mp3";
const char* kTrackB = "sounds/model/twinkle.mp3";
} // namespace

class AudioTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        audio = QKAudioUtil::getInstance();
        audio->loadAudioConfig(); // this test's empty store: first-run settings
        // A track equal to the remembered name is not restarted, so a leftover kTrackA would keep
        // the next test silent.
        audio->setBgMusicName("");
        audio->stopBackGroundMusic();
        AudioEngine::getInstance()->stopAllEffects();
    }
    void TearDown() override
    {
        // The audio object lives for the process: later tests start from first-run settings.
        for (const char* key : {KEY_ALL_AUDIO, KEY_VOICE_AUDIO, KEY_BG_MUSIC, KEY_EFFECT_MUSIC, KEY_BG_VOLUME,
                                KEY_EFFECT_VOLUME}) {
            UserDefault::getInstance()->deleteValueForKey(key);
        }
        // Must follow the key deletion: the load then finds no stored values and falls back to
        // first-run settings.
        audio->loadAudioConfig();
        audio->setBgMusicName("");
        AppFixture::TearDown();
    }
    std::string music() { return AudioEngine::getInstance()->getCurrentMusic(); }
    QKAudioUtil* audio = nullptr;
};

TEST_F(AudioTest, FirstRunHasEverythingOnAtFullVolume)
{
    EXPECT_TRUE(audio->isAllAudioOn());
    EXPECT_TRUE(audio->isVoiceAudioOn());
    EXPECT_TRUE(audio->isBgMusicOn());
    EXPECT_TRUE(audio->isEffectMusicOn());
    EXPECT_FLOAT_EQ(audio->getBgVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio->getEffectVolume(), 1.f);
    EXPECT_TRUE(audio->getAudioState());
}

TEST_F(AudioTest, SwitchesSurviveARestartOfTheApp)
{
    audio->switchAllAudio();
    audio->closeAllEffect();
    // A new process: the store is read back from disk and the delegate launches again.
    UserDefault::reloadFromDisk();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("AllAudio", true));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("EffectMusic", true));
    // The defaults here are the opposite of the expected values, so a key that never reached the
    // disk fails the check.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("BgMusic", false));
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("BgVolume", 0.f), 1.f);
    auto app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app->launch());
    EXPECT_FALSE(audio->isAllAudioOn());
    EXPECT_FALSE(audio->isEffectMusicOn());
    EXPECT_FALSE(audio->getAudioState());
    Director::getInstance()->reset();
}

TEST_F(AudioTest, ReplayRuleRestartsOnlyOnAChangedTrack)
{
    audio->playBackGroundMusic(kTrackA);
    EXPECT_EQ(music(), kTrackA);
    EXPECT_TRUE(AudioEngine::getInstance()->getRecord().musicLoop);
    audio->stopBackGroundMusic();
    audio->playBackGroundMusic(kTrackA);
    // stopBackGroundMusic() keeps the remembered name, so asking for the same track again is
    // skipped and the engine stays silent.
    EXPECT_EQ(music(), "") << "the remembered track is not restarted";
    audio->playBackGroundMusic(kTrackB);
    EXPECT_EQ(audio->getBgMusicName(), kTrackB);
    audio->playBackGroundMusic(kTrackA);
    EXPECT_EQ(music(), kTrackA);
    // An empty name counts as a changed track: it stops the music and starts nothing.
    audio->playBackGroundMusic("");
    EXPECT_EQ(music(), "");
    audio->playBackGroundMusic("");
    EXPECT_EQ(music(), "");
}

TEST_F(AudioTest, MasterSwitchStopsTheMusicAndBringsTheRememberedTrackBack)
{
    audio->playBackGroundMusic(kTrackA);
    audio->switchAllAudio();
    EXPECT_EQ(music(), "");
    EXPECT_EQ(audio->playEffect("sounds/click.mp3", false), QKAudioUtil::kNoSound);
    audio->switchAllAudio();
    EXPECT_EQ(music(), kTrackA);

    audio->switchAllAudio();
    // With sound off the call only records the new name; the next master switch starts kTrackB,
    // not kTrackA.
    audio->playBackGroundMusic(kTrackB);
    EXPECT_EQ(music(), "") << "silent while sound is off";
    audio->switchAllAudio();
    EXPECT_EQ(music(), kTrackB);
}

TEST_F(AudioTest, EffectSwitchAndVolumeSwitch)
{
    audio->closeAllEffect();
    EXPECT_EQ(audio->playEffect(kTrackA, false), QKAudioUtil::kNoSound);
    audio->openAllEffect();
    audio->switchAllAudioByVoice();
    EXPECT_FALSE(audio->getAudioState());
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.f);
    // The volume switch only mutes: the effect still starts and gets an id, at volume 0. The
    // effect switch above refuses to start it at all.
    EXPECT_NE(audio->playEffect(kTrackA, false), QKAudioUtil::kNoSound);
    audio->setBgMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio->getBgVolume(), 1.f) << "no change while the volume switch is off";
    audio->switchAllAudioByVoice();
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.f);
}

TEST_F(AudioTest, VolumesAreClampedOnSetAndOnLoad)
{
    struct Case {
        float given, kept;
    };
    for (Case c : {Case{1.7f, 1.f}, Case{-2.f, 0.f}, Case{0.4f, 0.4f}}) {
        audio->setBgMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getBgVolume(), c.kept);
        EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), c.kept);
    }
    // Writes 7 straight to the store, past the setter's clamp, so only the load can bring it down
    // to 1 and log the key.
    UserDefault::getInstance()->setFloatForKey("EffectVolume", 7.f);
    audio->loadAudioConfig();
    EXPECT_FLOAT_EQ(audio->getEffectVolume(), 1.f);
    EXPECT_TRUE(logContains("EffectVolume"));
}

TEST_F(AudioTest, RandomEffectOfAnEmptyListPlaysNothing)
{
    audio->playRandomEffect({});
    EXPECT_TRUE(AudioEngine::getInstance()->getPlayingEffects().empty());
    // A list of one leaves index 0 as the only possible draw, which makes the logged index
    // predictable.
    audio->playRandomEffect({kTrackA});
    EXPECT_TRUE(logContains("================>index:0"));
}
