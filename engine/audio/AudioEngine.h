#pragma once
// The game's sound: one background music track and any number of effects, each effect
// known by the unsigned id `playEffect` returns. MP3, OGG and WAV through SDL2_mixer; names
// go through the search paths. Headless runs play on SDL's dummy driver and `getRecord()`
// still tells what plays. Bad or missing files log one line and play nothing.

#include "engine/audio/AudioRecord.h"

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class SoundCache;

class AudioEngine {
public:
    // Never returned by playEffect: the game's "nothing was played" value.
    static constexpr unsigned int INVALID_ID = 0xFFFFFFFFu;

    // Opens the device on first use (or takes the one openDeviceInBackground is opening).
    static AudioEngine* getInstance();
    // Starts opening the device on a helper thread, so that the first frames need not wait
    // for it (a driver that fails before the silent fallback costs a tenth of a second). The
    // engine keeps its settings meanwhile; the first call that needs the device (a play, a
    // preload, a query of what plays) waits for the open. Nothing else may start SDL while
    // the device opens (SDL's start is not thread-safe): see waitForDevice. Called after
    // getInstance, it starts the open for an engine that has not needed its device yet.
    static void openDeviceInBackground();
    // Returns once the device opening in the background is open (at once when none is).
    static void waitForDevice();
    // Stops everything, frees every sound and closes the device (the next getInstance reopens).
    static void end();

    // --- Background music (one track at a time) ---------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    // Replaces the current track. A file that cannot be played stops the old track too.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays (not paused, not finished).
    bool isBackgroundMusicPlaying() const;
    // 0..1 (clamped).
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // --- Effects --------------------------------------------------------------------------
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // pitch 0.25..4 (1 = as recorded; 2 = an octave up and half as long); pan -1 (left) .. 1
    // (right); gain 0..1 multiplies the effects volume. Returns the effect's id, or 0 when
    // nothing could be played.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                            float pan = 0.f, float gain = 1.f);
    // Unknown, finished and invalid ids (0, 0xFFFFFFFF) are ignored.
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return _effectsVolume; }
    // Applies to playing effects too.
    void setEffectsVolume(float volume);

    // --- For tests and tools --------------------------------------------------------------
    AudioRecord getRecord();
    // The track playing or paused; "" when none.
    std::string getCurrentMusic();
    std::vector<PlayingEffect> getPlayingEffects();
    bool isEffectPlaying(unsigned int id);
    // The SDL audio driver in use ("dummy" when silent).
    std::string getDriverName() const;

private:
    AudioEngine();
    ~AudioEngine();

    struct Effect {
        PlayingEffect info;
        int channel = -1;
    };

    // The device, once open: waits for a background open the first time.
    AudioDevice& device() const;
    void applyMusicVolume() const;
    void pruneFinished();
    Effect* findEffect(unsigned int id);
    void applyEffectVolume(const Effect& effect) const;
    unsigned int nextId();

    // Null until the background open hands the device over (see device()).
    mutable std::unique_ptr<AudioDevice> _device;
    mutable std::future<std::unique_ptr<AudioDevice>> _openingDevice;
    std::unique_ptr<SoundCache> _cache;

    std::string _musicPath;
    bool _musicLoop = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;

    std::map<unsigned int, Effect> _effects;
    std::vector<unsigned int> _channelOwner;
    std::deque<std::string> _startedEffects; // see AudioRecord::startedEffects
    unsigned int _lastId = 0;
};

} // namespace engine
