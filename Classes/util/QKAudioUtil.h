#pragma once
// The one front for music and sound effects under the player's stored sound switches: four
// switches and two volumes kept in the key-value store, the current track remembered even
// while sound is off, and music restarted only when the requested track changes.

#include <string>
#include <vector>

namespace engine {
class AudioEngine;
}

extern const char* const KEY_ALL_AUDIO;
extern const char* const KEY_VOICE_AUDIO;
extern const char* const KEY_BG_MUSIC;
extern const char* const KEY_EFFECT_MUSIC;
extern const char* const KEY_BG_VOLUME;
extern const char* const KEY_EFFECT_VOLUME;

class QKAudioUtil;
extern QKAudioUtil* g_audioUtil;

class QKAudioUtil {
public:
    // Nothing was played (the engine's id for "none").
    static constexpr unsigned int kNoSound = 0xFFFFFFFFu;

    // The first call makes the object and loads the stored settings.
    static QKAudioUtil* getInstance();

    void loadAudioConfig();
    void saveAudioConfig();
    void exitStopAndSaveConfig();

    void playBackGroundMusic(const std::string& path);
    void stopBackGroundMusic();
    void setBgMusicName(const std::string& path);
    const std::string& getBgMusicName() const { return _bgMusicName; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void preloadBackgroundMusic(const char* path);
    void preloadEffect(const char* path);

    unsigned int playEffect(const char* path, bool loop = false);
    unsigned int playEffectWithStop(const char* path, bool loop, unsigned int stopId);
    void playRandomEffect(std::vector<std::string> paths);
    void stopEffectBySoundId(unsigned int soundId);
    void stopAllEffect();
    void stopEffectByPath(const std::string& path);

    void switchAllAudio();
    void switchAllAudioByVoice();
    void openAllAudio();
    void closeAllAudio();
    void openBgMusic();
    void closeBgMusic();
    void openAllEffect();
    void closeAllEffect();
    void setBgMusicVolume(float volume);
    void setEffectMusicVolume(float volume);

    // Sound is heard: the master switch and the volume switch are both on.
    bool getAudioState() const;
    bool isAllAudioOn() const { return _allAudio; }
    bool isVoiceAudioOn() const { return _voiceAudio; }
    bool isBgMusicOn() const { return _bgMusic; }
    bool isEffectMusicOn() const { return _effectMusic; }
    float getBgVolume() const { return _bgVolume; }
    float getEffectVolume() const { return _effectVolume; }

private:
    QKAudioUtil();
    void applyVolumes();
    bool effectsAllowed() const { return _allAudio && _effectMusic; }

    bool _allAudio = true;
    bool _voiceAudio = true;
    bool _bgMusic = true;
    bool _effectMusic = true;
    std::string _bgMusicName;
    float _bgVolume = 1.f;
    float _effectVolume = 1.f;
    engine::AudioEngine* _audioEngine = nullptr;
};
