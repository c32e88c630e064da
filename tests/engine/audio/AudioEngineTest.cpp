/*
 * Drives the shared AudioEngine on SDL's dummy driver through music, effects, value ranges, bad
 * files and restarts, and checks what its getters and its record report. The engine is a singleton
 * that outlives a test, so the fixture stops all sound and restores both volumes before each one.
 * Playback runs in real time: a test that needs a sound to end polls with waitUntil, and one that
 * needs it still playing loops it. Broken and generated sounds are written to a folder on the
 * search path, and LogCapture collects the error lines they cause.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

using engine::AudioEngine;
using namespace audiotest;

namespace {

// Bare names, found through the search paths that setUpAudioEnvironment sets. Both hold a space
// and a comma, so lookup is tested with such characters too.
const char* kMp3 = "spa,makeup theme.mp3";
const char* kOgg = "loop, tone.ogg";

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver variable has to be set before the mixer opens, so this comes ahead of any use
        // of the engine.
        setUpAudioEnvironment();
        audio = AudioEngine::getInstance();
        audio->stopAllEffects();
        audio->stopBackgroundMusic();
        audio->setBackgroundMusicVolume(1.f);
        audio->setEffectsVolume(1.f);
    }
    // Looping sounds would otherwise play on into the next test that uses the same engine.
    void TearDown() override
    {
        audio->stopAllEffects();
        audio->stopBackgroundMusic();
    }

    // Keeps the order of getPlayingEffects. Callers compare whole vectors, so they check that
    // order as well as the ids.
    std::vector<unsigned int> playingIds()
    {
        std::vector<unsigned int> ids;
        for (const auto& e : audio->getPlayingEffects()) {
            ids.push_back(e.id);
        }
        return ids;
    }

    // Not owned. A test that calls AudioEngine::end() must fetch it again, because TearDown still
    // uses it.
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, HeadlessRunsOnTheDummyDriver)
{
    EXPECT_EQ(audio->getDriverName(), "dummy");
}

TEST_F(AudioEngineTest, FallsBackToTheDummyDriverWhenNoDeviceOpens)
{
    // The running engine is closed first, so that the next getInstance starts a fresh one.
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio = AudioEngine::getInstance();
    // The environment belongs to the whole process, so the usual driver is put back for later
    // tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(audio->getDriverName(), "dummy");
    // The fallback has to accept playback, not just report its name.
    audio->playBackgroundMusic(kOgg, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicSwitchesTracksAndStops)
{
    audio->playBackgroundMusic(kMp3, true);
    EXPECT_EQ(audio->getCurrentMusic(), kMp3);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->getRecord().musicLoop);

    // No stop in between: starting a track replaces the one that is playing.
    audio->playBackgroundMusic(kOgg, true);
    EXPECT_EQ(audio->getCurrentMusic(), kOgg);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    // Stopping clears the name, while pausing keeps it; that is how the two silent states are told
    // apart.
    EXPECT_EQ(audio->getCurrentMusic(), "");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPausesAndResumes)
{
    audio->playBackgroundMusic(kOgg, true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->getRecord().musicPaused);
    EXPECT_EQ(audio->getCurrentMusic(), kOgg); // paused, not gone

    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->getRecord().musicPaused);
}

TEST_F(AudioEngineTest, MusicPlayedOnceEndsByItself)
{
    // A 0.05 s tone without looping. The 5 s limit only matters on failure, since waitUntil
    // returns as soon as the name is cleared.
    std::string name = writeTone("short music.wav", 0.05f);
    audio->playBackgroundMusic(name, false);
    EXPECT_EQ(audio->getCurrentMusic(), name);
    EXPECT_TRUE(waitUntil([&] { return audio->getCurrentMusic().empty(); }, 5.f));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EveryFormatPlaysAsMusicAndAsEffect)
{
    std::string wav = writeTone("tone, one.wav", 1.f);
    for (const std::string& name : {wav, std::string(kOgg), std::string(kMp3)}) {
        SCOPED_TRACE(name);
        // Created inside the loop, so each format is judged by its own error lines alone.
        LogCapture log;
        audio->playBackgroundMusic(name, true);
        EXPECT_EQ(audio->getCurrentMusic(), name);
        unsigned int id = audio->playEffect(name, true);
        // Zero is what playEffect returns when nothing starts, so both it and INVALID_ID must be
        // ruled out.
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, AudioEngine::INVALID_ID);
        EXPECT_TRUE(audio->isEffectPlaying(id));
        EXPECT_TRUE(log.errors().empty());
        audio->stopEffect(id);
    }
}

TEST_F(AudioEngineTest, StoppingAnEffectByIdStopsOnlyThatOne)
{
    unsigned int a = audio->playEffect(kOgg, true);
    unsigned int b = audio->playEffect(kMp3, true);
    ASSERT_NE(a, b);
    // Effects are listed in the order they were started.
    EXPECT_EQ(playingIds(), (std::vector<unsigned int>{a, b}));

    audio->stopEffect(a);
    EXPECT_EQ(playingIds(), (std::vector<unsigned int>{b}));
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
}

TEST_F(AudioEngineTest, StoppingBogusOrFinishedIdsDoesNothing)
{
    unsigned int looping = audio->playEffect(kOgg, true);
    std::string blip = writeTone("blip.wav", 0.03f);
    unsigned int finished = audio->playEffect(blip);
    ASSERT_NE(finished, 0u);
    ASSERT_TRUE(waitUntil([&] { return !audio->isEffectPlaying(finished); }, 5.f));

    // The finished effect's channel is free again; a new effect may take it over.
    unsigned int next = audio->playEffect(kMp3, true);
    // The finished id comes twice to cover repeated calls, and its channel may by now belong to
    // the newer effect, which must not be touched through the old id.
    for (unsigned int id : {finished, 0u, AudioEngine::INVALID_ID, 123456u, finished}) {
        audio->stopEffect(id);
        audio->pauseEffect(id);
        audio->resumeEffect(id);
    }
    EXPECT_EQ(playingIds(), (std::vector<unsigned int>{looping, next}));
}

TEST_F(AudioEngineTest, EffectsPauseAndResumeOneOrAll)
{
    unsigned int a = audio->playEffect(kOgg, true);
    unsigned int b = audio->playEffect(kMp3, true);
    audio->pauseEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    ASSERT_EQ(audio->getPlayingEffects().size(), 2u); // paused effects are still there
    // Resuming all also wakes the effect that was paused singly before pauseAllEffects.
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->getPlayingEffects().empty());
}

TEST_F(AudioEngineTest, EffectParametersAndVolumesAreKeptWithinRange)
{
    // Volumes are clamped to 0..1: 1.5 becomes 1 and -3 becomes 0. The later 0.25 is in range and
    // must come back unchanged in the record.
    audio->setEffectsVolume(1.5f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.f);
    audio->setBackgroundMusicVolume(-3.f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    audio->setBackgroundMusicVolume(0.25f);

    // Pan is clamped to -1 at its low end, so -4 is reported as -1, while pitch 1.2 and gain 0.5
    // are kept as given.
    unsigned int id = audio->playEffect(kOgg, true, 1.2f, -4.f, 0.5f);
    auto effects = audio->getPlayingEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, id);
    EXPECT_EQ(effects[0].path, kOgg);
    EXPECT_TRUE(effects[0].loop);
    EXPECT_FLOAT_EQ(effects[0].pitch, 1.2f);
    EXPECT_FLOAT_EQ(effects[0].pan, -1.f);
    EXPECT_FLOAT_EQ(effects[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(audio->getRecord().musicVolume, 0.25f);
}

TEST_F(AudioEngineTest, MissingOrCorruptSoundsLogOnceAndPlayNothing)
{
    // Fresh names each run: a bad file is reported once per process.
    static int run = 0;
    std::string n = std::to_string(++run);
    // An absent file, plain text named as MP3, and a RIFF header followed by junk. The explicit
    // length 16 is needed because the literal holds zero bytes and would otherwise be cut after
    // five characters.
    const std::string names[] = {"no such sound " + n + ".mp3",
                                 writeBytes("broken, clip " + n + ".mp3", "this is not audio at all"),
                                 writeBytes("broken clip " + n + ".wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16))};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Good music plays first, so the failed switch has something to end: a bad name must leave
        // silence, not the old track.
        audio->playBackgroundMusic(kOgg, true);
        LogCapture log;
        EXPECT_EQ(audio->playEffect(name), 0u);
        audio->playBackgroundMusic(name, true);
        EXPECT_EQ(audio->getCurrentMusic(), "");
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_TRUE(audio->getPlayingEffects().empty());
        // One line names the file, for both uses; asking again does not flood the log.
        audio->playEffect(name);
        EXPECT_EQ(log.errorsMentioning(name), 1);
        EXPECT_EQ(log.errors().size(), 1u);
    }
    EXPECT_EQ(audio->playEffect(""), 0u);
}

TEST_F(AudioEngineTest, HostileSoundFilesAreRefusedBeforeTheMixerTrustsThem)
{
    static int run = 0; // fresh names each run: a bad file is reported once per process
    std::string n = std::to_string(++run);
    // Writes a number low byte first, as RIFF fields require; 16 becomes the bytes 10 00 00 00.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // Builds a mono 16-bit PCM file, hence two bytes per sample in the byte rate. dataLength is
    // what the header claims and dataBytes what is really there, so the two can disagree. The RIFF
    // size follows the real body: 36 + 280 = 316 for the first case.
    auto wav = [&](uint32_t rate, uint32_t dataLength, size_t dataBytes) {
        std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(rate) + le32(rate * 2) +
                          std::string("\x02\x00\x10\x00", 4);
        std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(dataLength) +
                           std::string(dataBytes, '\x10');
        return "RIFF" + le32(uint32_t(body.size())) + body;
    };
    // The generated folder outlives the process: what an earlier run left goes first.
    std::string pipe = generatedDir() + "pipe " + n + ".wav";
    // Music gets its own pipe, because a name already reported for an effect would not be logged
    // again.
    std::string musicPipe = generatedDir() + "music pipe " + n + ".ogg";
    for (const std::string& path : {pipe, musicPipe}) {
        std::filesystem::remove(path);
        // mkfifo fails on an existing path, and the run counter restarts with each process.
        // Opening a pipe that has no writer blocks, so the engine must check the kind of file
        // before it reads.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    std::filesystem::create_directories(generatedDir() + "folder " + n + ".wav");
    // Each case pairs a file with a fragment of the reason expected in the log. The first header
    // claims 0xFFFFFF90 data bytes where 280 exist. The writeBytes calls also purge the lookup
    // cache after the pipes and the folder were made.
    struct Case {
        std::string name;
        const char* why;
    } cases[] = {
        {writeBytes("huge " + n + ".wav", wav(22050, 0xFFFFFF90u, 280)), "longer than the file"},
        {writeBytes("slow " + n + ".wav", wav(1, 200, 200)), "sample rate is too low"},
        {writeBytes("riff " + n + ".wav", std::string("$IFF\xb4\x01\x00R\x00", 9)), "riff"},
        {"pipe " + n + ".wav", "not a regular file"},
        {"folder " + n + ".wav", "a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(audio->playEffect(c.name), 0u);
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errorsMentioning(c.why), 1);
    }
    LogCapture log;
    audio->playBackgroundMusic("music pipe " + n + ".ogg", false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.errorsMentioning("not a regular file"), 1);
    // A sound WAV at a plain rate still plays.
    EXPECT_NE(audio->playEffect(writeBytes("fine " + n + ".wav", wav(8000, 200, 200))), 0u);
}

TEST_F(AudioEngineTest, EndClosesAndTheNextUseReopens)
{
    audio->playBackgroundMusic(kOgg, true);
    AudioEngine::end();
    // The old pointer is not used after end(). The fresh engine must not remember the track that
    // was playing when the old one closed.
    audio = AudioEngine::getInstance();
    EXPECT_EQ(audio->getCurrentMusic(), "");
    audio->playBackgroundMusic(kOgg, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

} // namespace

TEST_F(AudioEngineTest, TheRecordKeepsTheLastStartedEffectsAfterTheyEnd)
{
    std::string blip = writeTone("started_blip.wav", 0.03f);
    unsigned int id = audio->playEffect(blip);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(waitUntil([&] { return !audio->isEffectPlaying(id); }, 5.f));
    // A failed start comes straight after the blip, so finding the blip still last shows that the
    // failure was not recorded.
    EXPECT_EQ(audio->playEffect("sounds/no_such_sound.wav"), 0u);
    engine::AudioRecord record = audio->getRecord();
    ASSERT_FALSE(record.startedEffects.empty());
    EXPECT_EQ(record.startedEffects.back(), blip) << "ended, still listed; a sound that never started is not";

    // Exactly kStartedKept newer starts fill the list, which leaves no room for the blip.
    for (size_t i = 0; i < engine::AudioRecord::kStartedKept; ++i) audio->playEffect(kOgg);
    audio->stopAllEffects();
    // The record is held by value, so it has to be fetched again to show the new starts.
    record = audio->getRecord();
    EXPECT_EQ(record.startedEffects.size(), engine::AudioRecord::kStartedKept);
    EXPECT_EQ(std::count(record.startedEffects.begin(), record.startedEffects.end(), blip), 0)
        << "the oldest go first";
}
