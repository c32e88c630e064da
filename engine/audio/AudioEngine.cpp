/*
 * Plays one music track and many effects on SDL_mixer, and keeps its own record of both so it can
 * tell what is playing. Code that needs the mixer goes through device(), which opens it or takes
 * over a background open at first use. Each effect's id leads to its channel, and _channelOwner
 * leads back from the channel to the id, so both must change together. No callback reports the end
 * of a sound: queries and effect calls ask the mixer and drop finished entries first. When no
 * device opens, effects have channel -1 and the record alone is kept.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/PitchShift.h"
#include "engine/audio/SoundCache.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace engine {

namespace {
constexpr const char* TAG = "audio";
AudioEngine* s_instance = nullptr;
// The device being opened by openDeviceInBackground, until an engine takes it.
std::future<std::unique_ptr<AudioDevice>> s_openingDevice;

// NaN is caught first because std::clamp would pass it on and rounding it to an integer has no
// defined result.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
int toMixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!s_instance) {
        s_instance = new AudioEngine();
    }
    return s_instance;
}

void AudioEngine::end()
{
    // The pointer is cleared only after the destructor has run; the next getInstance then builds a
    // new engine with default settings.
    delete s_instance;
    s_instance = nullptr;
}

namespace {
std::future<std::unique_ptr<AudioDevice>> openOnHelperThread()
{
    return std::async(std::launch::async, [] {
        auto device = std::make_unique<AudioDevice>();
        // SDL keeps per-thread data (its error text) for a thread it did not make; this one
        // ends here, so it gives that back before it goes.
        mixer().SDL_TLSCleanup();
        return device;
    });
}
} // namespace

void AudioEngine::openDeviceInBackground()
{
    if (s_instance) {
        // An engine made earlier opens its device at its first need, unless asked here first.
        if (!s_instance->_device && !s_instance->_openingDevice.valid()) {
            // The engine's own future is used here because the shared one is read only in the
            // constructor.
            s_instance->_openingDevice = openOnHelperThread();
        }
        return;
    }
    if (!s_openingDevice.valid()) {
        s_openingDevice = openOnHelperThread();
    }
}

void AudioEngine::waitForDevice()
{
    if (s_instance) {
        // With an engine, device() both waits and takes the result, so the kept music volume is
        // applied too. Without one, the future is only waited on and stays valid for the
        // constructor to take.
        if (s_instance->_openingDevice.valid()) s_instance->device();
    } else if (s_openingDevice.valid()) {
        s_openingDevice.wait();
    }
}

AudioEngine::AudioEngine() : _cache(std::make_unique<SoundCache>())
{
    if (s_openingDevice.valid()) {
        // Moving leaves the shared future invalid, which lets a later background open start again
        // once this engine is gone.
        _openingDevice = std::move(s_openingDevice);
    }
}

AudioDevice& AudioEngine::device() const
{
    if (!_device) {
        // get() blocks until the helper thread is done and leaves the future invalid, so the
        // device is taken once. The volume comes after the assignment because applyMusicVolume
        // reads _device.
        _device = _openingDevice.valid() ? _openingDevice.get() : std::make_unique<AudioDevice>();
        applyMusicVolume();
    }
    return *_device;
}

void AudioEngine::applyMusicVolume() const
{
    if (_device->isOpen()) {
        mixer().Mix_VolumeMusic(toMixVolume(_musicVolume));
    }
}

AudioEngine::~AudioEngine()
{
    // A device still opening is waited for; one never asked for is not opened to be closed.
    if ((_device || _openingDevice.valid()) && device().isOpen()) {
        mixer().Mix_HaltChannel(-1);
        mixer().Mix_HaltMusic();
    }
    // Sounds must go before the mixer closes.
    _cache.reset();
    // The device is closed here, after the cache has freed its sounds through the still open
    // mixer.
    _device.reset();
}

std::string AudioEngine::getDriverName() const { return device().getDriverName(); }

// --- Music ---------------------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    // With no open mixer there is nothing to decode into, so the preload is skipped.
    if (device().isOpen()) {
        _cache->getMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // The old track stops before the new one is tried, so each failure return below leaves no
    // music recorded.
    stopBackgroundMusic(false);
    if (!device().isOpen()) {
        // Without a mixer, a path that resolves is still recorded as the current track; a missing
        // file is not.
        if (!_cache->resolve(path).empty()) {
            _musicPath = path;
            _musicLoop = loop;
        }
        return;
    }
    Mix_Music* music = _cache->getMusic(path);
    if (!music) {
        return;
    }
    if (mixer().Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        LOGE(TAG, "audio: cannot play music \"%s\": %s", path.c_str(), mixer().Mix_GetError());
        return;
    }
    mixer().Mix_VolumeMusic(toMixVolume(_musicVolume));
    _musicPath = path;
    _musicLoop = loop;
    _musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (device().isOpen()) {
        mixer().Mix_HaltMusic();
    }
    // The data is freed after the halt and before _musicPath is cleared, since the path is what
    // finds it in the cache.
    if (releaseData && !_musicPath.empty()) {
        _cache->unloadMusic(_musicPath);
    }
    _musicPath.clear();
    _musicLoop = false;
    _musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    // getCurrentMusic first forgets a track that has ended, so a finished track can't be marked as
    // paused.
    if (getCurrentMusic().empty()) {
        return;
    }
    if (device().isOpen()) {
        mixer().Mix_PauseMusic();
    }
    _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    if (getCurrentMusic().empty()) {
        return;
    }
    if (device().isOpen()) {
        mixer().Mix_ResumeMusic();
    }
    _musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (_musicPath.empty() || _musicPaused) {
        return false;
    }
    // Without a mixer nothing can report the end, so a recorded track counts as playing until it
    // is stopped or replaced.
    return !device().isOpen() || mixer().Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clamp01(volume);
    // While the device is still opening the volume is kept; it applies when the device opens.
    if (_device) {
        applyMusicVolume();
    }
}

std::string AudioEngine::getCurrentMusic()
{
    // A track played once ends by itself.
    if (!_musicPath.empty() && device().isOpen() && !mixer().Mix_PlayingMusic()) {
        _musicPath.clear();
        _musicPaused = false;
    }
    return _musicPath;
}

// --- Effects -------------------------------------------------------------------------------

unsigned int AudioEngine::nextId()
{
    // The counter may wrap, so it skips 0 (the failure result), INVALID_ID and ids still in use by
    // long-running effects.
    do {
        ++_lastId;
    } while (_lastId == 0 || _lastId == INVALID_ID || _effects.count(_lastId));
    return _lastId;
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (device().isOpen()) {
        _cache->getEffect(path);
    }
}

void AudioEngine::unloadEffect(const std::string& path)
{
    // Freeing a chunk halts the channels that play it; the record follows at the next prune.
    _cache->unloadEffect(path);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain)
{
    // Finished effects go first, so their channels are marked free before a new one is picked.
    pruneFinished();
    Effect effect;
    effect.info.path = path;
    effect.info.loop = loop;
    // Pitches close to 1, and NaN, are recorded as exactly 1; others are held to the supported
    // range, so 10 becomes MAX_PITCH.
    effect.info.pitch = PitchShift::isUnity(pitch)
                            ? 1.f
                            : std::clamp(pitch, PitchShift::MIN_PITCH, PitchShift::MAX_PITCH);
    effect.info.pan = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    effect.info.gain = clamp01(gain);

    if (!device().isOpen()) {
        // This effect keeps channel -1. pruneFinished removes nothing without a mixer, so it stays
        // listed until stopped, even if it doesn't loop.
        if (_cache->resolve(path).empty()) {
            return 0;
        }
    } else {
        Mix_Chunk* chunk = _cache->getEffect(path, pitch);
        if (!chunk) {
            return 0;
        }
        int channel = mixer().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // The channel count doubles, from 32 to 64 the first time, and the play is tried once
        // more. A second failure is logged and returns 0.
        if (channel < 0) {
            // Every channel is busy: make room rather than drop the sound.
            device().ensureChannels(device().getChannelCount() * 2);
            channel = mixer().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            LOGE(TAG, "audio: cannot play effect \"%s\": %s", path.c_str(), mixer().Mix_GetError());
            return 0;
        }
        effect.channel = channel;
        // The table grows on demand: channel 40 makes it 41 entries long, the new ones 0, meaning
        // no owner.
        if (static_cast<size_t>(channel) >= _channelOwner.size()) {
            _channelOwner.resize(channel + 1, 0);
        }
        // A channel reused after its effect ended no longer belongs to that old id.
        _effects.erase(_channelOwner[channel]);
    }

    effect.info.id = nextId();
    // Volume and panning are set on every play because a channel keeps the values of the sound it
    // played before.
    if (effect.channel >= 0) {
        _channelOwner[effect.channel] = effect.info.id;
        applyEffectVolume(effect);
        // Linear pan: the far side fades out, the near side stays at full volume.
        float p = effect.info.pan;
        // A pan of 0.5 gives left 128 and right 255; a pan of 0 gives 255 on both sides, which
        // turns panning off.
        Uint8 left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
        Uint8 right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
        mixer().Mix_SetPanning(effect.channel, left, right);
    }
    _effects[effect.info.id] = effect;
    // Only effects that really started reach this list; past kStartedKept entries the oldest is
    // dropped.
    _startedEffects.push_back(path);
    if (_startedEffects.size() > AudioRecord::kStartedKept) _startedEffects.pop_front();
    return effect.info.id;
}

AudioEngine::Effect* AudioEngine::findEffect(unsigned int id)
{
    // Pruning first makes a finished id look unknown. The returned pointer is good only until that
    // entry is erased.
    pruneFinished();
    auto it = _effects.find(id);
    return it == _effects.end() ? nullptr : &it->second;
}

void AudioEngine::applyEffectVolume(const Effect& effect) const
{
    if (effect.channel >= 0) {
        // Gain and effects volume multiply: 0.5 and 0.5 give 0.25, or 32 of the mixer's 128.
        mixer().Mix_Volume(effect.channel, toMixVolume(effect.info.gain * _effectsVolume));
    }
}

void AudioEngine::stopEffect(unsigned int id)
{
    Effect* effect = findEffect(id);
    if (!effect) {
        return;
    }
    // The channel is read before the erase below, which destroys the entry that effect points to.
    if (effect->channel >= 0) {
        mixer().Mix_HaltChannel(effect->channel);
        _channelOwner[effect->channel] = 0;
    }
    _effects.erase(id);
}

void AudioEngine::pauseEffect(unsigned int id)
{
    if (Effect* effect = findEffect(id)) {
        // Without a channel only the flag changes, so the record still shows the pause.
        if (effect->channel >= 0) {
            mixer().Mix_Pause(effect->channel);
        }
        effect->info.paused = true;
    }
}

void AudioEngine::resumeEffect(unsigned int id)
{
    if (Effect* effect = findEffect(id)) {
        if (effect->channel >= 0) {
            mixer().Mix_Resume(effect->channel);
        }
        effect->info.paused = false;
    }
}

void AudioEngine::stopAllEffects()
{
    if (device().isOpen()) {
        // Channel -1 means all channels. Owners and entries are then cleared together so neither
        // names the other.
        mixer().Mix_HaltChannel(-1);
    }
    std::fill(_channelOwner.begin(), _channelOwner.end(), 0u);
    _effects.clear();
}

void AudioEngine::pauseAllEffects()
{
    pruneFinished();
    // The mixer reports a paused channel as playing, so later prunes keep these entries.
    for (auto& [id, effect] : _effects) {
        if (effect.channel >= 0) {
            mixer().Mix_Pause(effect.channel);
        }
        effect.info.paused = true;
    }
}

void AudioEngine::resumeAllEffects()
{
    pruneFinished();
    for (auto& [id, effect] : _effects) {
        if (effect.channel >= 0) {
            mixer().Mix_Resume(effect.channel);
        }
        effect.info.paused = false;
    }
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clamp01(volume);
    // No prune is needed: an ended effect's channel gets its volume set again at its next play.
    for (const auto& [id, effect] : _effects) {
        applyEffectVolume(effect);
    }
}

void AudioEngine::pruneFinished()
{
    if (!device().isOpen()) {
        return;
    }
    for (auto it = _effects.begin(); it != _effects.end();) {
        int channel = it->second.channel;
        // Playing alone is not enough, as the channel may have passed to a newer effect; the owner
        // must still be this id.
        bool alive = channel >= 0 && mixer().Mix_Playing(channel) &&
                     _channelOwner[channel] == it->first;
        if (alive) {
            ++it;
        } else {
            // The owner is cleared only if it is still this id, so a newer effect keeps its
            // channel.
            if (channel >= 0 && _channelOwner[channel] == it->first) {
                _channelOwner[channel] = 0;
            }
            // erase returns the next entry, which keeps the loop valid while it removes.
            it = _effects.erase(it);
        }
    }
}

// --- Record --------------------------------------------------------------------------------

std::vector<PlayingEffect> AudioEngine::getPlayingEffects()
{
    pruneFinished();
    std::vector<PlayingEffect> out;
    out.reserve(_effects.size());
    for (const auto& [id, effect] : _effects) {
        out.push_back(effect.info);
    }
    return out;
}

bool AudioEngine::isEffectPlaying(unsigned int id)
{
    Effect* effect = findEffect(id);
    // A paused effect gives false here, though getPlayingEffects still lists it.
    return effect && !effect->info.paused;
}

AudioRecord AudioEngine::getRecord()
{
    AudioRecord record;
    // This call comes first because it may drop an ended track. It leaves _musicLoop as it was, so
    // the loop flag is reported as false when the path is empty.
    record.musicPath = getCurrentMusic();
    record.musicLoop = record.musicPath.empty() ? false : _musicLoop;
    record.musicPaused = record.musicPath.empty() ? false : _musicPaused;
    record.musicVolume = _musicVolume;
    record.effectsVolume = _effectsVolume;
    record.effects = getPlayingEffects();
    record.startedEffects.assign(_startedEffects.begin(), _startedEffects.end());
    return record;
}

} // namespace engine
