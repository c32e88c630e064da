/*
 * Plays music and effects through AudioEngine, gated by stored switches. The first getInstance
 * loads the settings and applies the volumes; after that the switch methods change a field, act on
 * the engine where needed and save the whole configuration. The master, music and effect switches
 * decide whether a sound is started, while _voiceAudio works through the volume alone, so sounds
 * keep running silently. _bgMusicName links the music methods: it is set even while music is off
 * and tells a new request from a repeated one.
 */
#include "util/QKAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

const char* const KEY_ALL_AUDIO = "AllAudio";
const char* const KEY_VOICE_AUDIO = "VoiceAudio";
const char* const KEY_BG_MUSIC = "BgMusic";
const char* const KEY_EFFECT_MUSIC = "EffectMusic";
const char* const KEY_BG_VOLUME = "BgVolume";
const char* const KEY_EFFECT_VOLUME = "EffectVolume";

QKAudioUtil* g_audioUtil = nullptr;

namespace {
const char* kTag = "QKAudioUtil";

float clampVolume(float v)
{
    // NaN needs its own test: it fails every comparison and would otherwise be returned as it is.
    if (std::isnan(v) || v < 0.f) {
        return 0.f;
    }
    return v >= 1.f ? 1.f : v;
}

// A stored volume outside 0..1 (an edited or damaged store) is clamped rather than handed on.
float loadVolume(const char* key)
{
    float v = UserDefault::getInstance()->getFloatForKey(key, 1.f);
    float clamped = clampVolume(v);
    if (clamped != v) {
        LOGW(kTag, "QKAudioUtil: stored %s = %f is outside 0..1; using %.1f", key, v, clamped);
    }
    return clamped;
}
} // namespace

QKAudioUtil* QKAudioUtil::getInstance()
{
    if (!g_audioUtil) {
        g_audioUtil = new QKAudioUtil();
        g_audioUtil->loadAudioConfig();
    }
    return g_audioUtil;
}

QKAudioUtil::QKAudioUtil() : _audioEngine(AudioEngine::getInstance()) {}

void QKAudioUtil::loadAudioConfig()
{
    UserDefault* store = UserDefault::getInstance();
    _allAudio = store->getBoolForKey(KEY_ALL_AUDIO, true);
    _voiceAudio = store->getBoolForKey(KEY_VOICE_AUDIO, true);
    _bgMusic = store->getBoolForKey(KEY_BG_MUSIC, true);
    _effectMusic = store->getBoolForKey(KEY_EFFECT_MUSIC, true);
    _bgVolume = loadVolume(KEY_BG_VOLUME);
    _effectVolume = loadVolume(KEY_EFFECT_VOLUME);
    applyVolumes();
}

void QKAudioUtil::applyVolumes()
{
    AudioEngine* audio = AudioEngine::getInstance();
    // The fields keep the chosen levels while the engine is set to 0, so switching back restores
    // them.
    audio->setBackgroundMusicVolume(_voiceAudio ? _bgVolume : 0.f);
    audio->setEffectsVolume(_voiceAudio ? _effectVolume : 0.f);
}

void QKAudioUtil::saveAudioConfig()
{
    // All six values are written each time, so a caller need not say what changed. The track name
    // is not among them.
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(KEY_ALL_AUDIO, _allAudio);
    store->setBoolForKey(KEY_VOICE_AUDIO, _voiceAudio);
    store->setBoolForKey(KEY_BG_MUSIC, _bgMusic);
    store->setBoolForKey(KEY_EFFECT_MUSIC, _effectMusic);
    store->setFloatForKey(KEY_BG_VOLUME, _bgVolume);
    store->setFloatForKey(KEY_EFFECT_VOLUME, _effectVolume);
    store->flush();
}

void QKAudioUtil::exitStopAndSaveConfig()
{
    AudioEngine::getInstance()->stopAllEffects();
    AudioEngine::getInstance()->stopBackgroundMusic();
    saveAudioConfig();
}

void QKAudioUtil::playBackGroundMusic(const std::string& path)
{
    // The name is stored before the switches are looked at, so switchAllAudio can start a track
    // that was requested in silence. Asking for the current track again changes nothing, and an
    // empty path stops the music.
    bool changed = path != _bgMusicName;
    if (changed) {
        _bgMusicName = path;
    }
    if (!_allAudio || !_bgMusic) {
        return;
    }
    AudioEngine* audio = AudioEngine::getInstance();
    if (_bgMusicName.empty()) {
        audio->stopBackgroundMusic();
    } else if (changed) {
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(_bgMusicName, true);
    }
}

// Leaves _bgMusicName set, so the track still counts as the current one.
void QKAudioUtil::stopBackGroundMusic() { AudioEngine::getInstance()->stopBackgroundMusic(); }

void QKAudioUtil::setBgMusicName(const std::string& path) { _bgMusicName = path; }

void QKAudioUtil::pauseBackgroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void QKAudioUtil::resumeBackgroundMusic()
{
    if (_allAudio && _bgMusic) {
        AudioEngine::getInstance()->resumeBackgroundMusic();
    }
}

void QKAudioUtil::preloadBackgroundMusic(const char* path)
{
    if (path) {
        AudioEngine::getInstance()->preloadBackgroundMusic(path);
    }
}

void QKAudioUtil::preloadEffect(const char* path)
{
    if (path) {
        AudioEngine::getInstance()->preloadEffect(path);
    }
}

unsigned int QKAudioUtil::playEffect(const char* path, bool loop)
{
    // _voiceAudio is not asked here: with only that switch off, the effect starts at volume 0 and
    // still returns a real id.
    if (!effectsAllowed() || !path) {
        return kNoSound;
    }
    return AudioEngine::getInstance()->playEffect(path, loop, 1.f, 0.f, 1.f);
}

unsigned int QKAudioUtil::playEffectWithStop(const char* path, bool loop, unsigned int stopId)
{
    // Returns before stopEffect, as closeAllEffect and switchAllAudio stop the running effects
    // when they turn sound off. With effects on and a null path the old sound stops and kNoSound
    // comes back.
    if (!effectsAllowed()) {
        return kNoSound;
    }
    AudioEngine::getInstance()->stopEffect(stopId);
    return playEffect(path, loop);
}

void QKAudioUtil::playRandomEffect(std::vector<std::string> paths)
{
    // The emptiness test comes first: a modulo by zero would end the process.
    if (paths.empty()) {
        return;
    }
    // lrand48 is never negative, so the remainder is a valid index: 0 to 2 for three paths.
    int index = static_cast<int>(lrand48() % static_cast<long>(paths.size()));
    LOGD(kTag, "================>index:%d", index);
    playEffect(paths[static_cast<size_t>(index)].c_str(), false);
}

void QKAudioUtil::stopEffectBySoundId(unsigned int soundId) { AudioEngine::getInstance()->stopEffect(soundId); }

void QKAudioUtil::stopAllEffect() { AudioEngine::getInstance()->stopAllEffects(); }

void QKAudioUtil::stopEffectByPath(const std::string&) {}

void QKAudioUtil::switchAllAudio()
{
    _allAudio = !_allAudio;
    AudioEngine* audio = AudioEngine::getInstance();
    // Stopping leaves _bgMusicName in place, which is what the branch for switching on plays from.
    if (!_allAudio) {
        audio->stopBackgroundMusic();
        audio->stopAllEffects();
    } else if (!_bgMusicName.empty()) {
        audio->playBackgroundMusic(_bgMusicName, true);
    }
    saveAudioConfig();
}

void QKAudioUtil::switchAllAudioByVoice()
{
    _voiceAudio = !_voiceAudio;
    applyVolumes();
    saveAudioConfig();
}

void QKAudioUtil::openAllAudio()
{
    // Starts no music by itself and leaves _voiceAudio alone, so getAudioState can still be false
    // afterwards.
    _allAudio = true;
    // Each of these stores the whole configuration, the switch set above included.
    openBgMusic();
    openAllEffect();
}

void QKAudioUtil::closeAllAudio()
{
    closeBgMusic();
    closeAllEffect();
    _allAudio = false;
    // Needed although both calls above save: they ran while _allAudio still had its old value.
    saveAudioConfig();
}

void QKAudioUtil::openBgMusic()
{
    _bgMusic = true;
    saveAudioConfig();
}

void QKAudioUtil::closeBgMusic()
{
    AudioEngine::getInstance()->stopBackgroundMusic();
    // With the name gone, the next request for the same track counts as a change and starts it, if
    // music is on again by then.
    _bgMusicName.clear();
    _bgMusic = false;
    saveAudioConfig();
}

void QKAudioUtil::openAllEffect()
{
    _effectMusic = true;
    saveAudioConfig();
}

void QKAudioUtil::closeAllEffect()
{
    AudioEngine::getInstance()->stopAllEffects();
    _effectMusic = false;
    saveAudioConfig();
}

void QKAudioUtil::setBgMusicVolume(float volume)
{
    // While muted a new volume is dropped altogether; passing it on would make the engine audible
    // again.
    if (!_voiceAudio) {
        return;
    }
    // Not saved here. The value reaches the store with the next switch method or with
    // exitStopAndSaveConfig.
    _bgVolume = clampVolume(volume);
    AudioEngine::getInstance()->setBackgroundMusicVolume(_bgVolume);
}

void QKAudioUtil::setEffectMusicVolume(float volume)
{
    if (!_voiceAudio) {
        return;
    }
    _effectVolume = clampVolume(volume);
    AudioEngine::getInstance()->setEffectsVolume(_effectVolume);
}

bool QKAudioUtil::getAudioState() const { return _allAudio && _voiceAudio; }
