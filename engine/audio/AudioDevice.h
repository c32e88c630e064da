#pragma once
// Opens SDL2_mixer's output once per process. When no real sound device opens (a headless
// machine, CI) it falls back to SDL's dummy driver, which mixes into nothing but keeps time,
// so sounds still start, run their length and finish.

#include <string>

namespace engine {

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when the mixer is open (on a real device or the dummy driver).
    bool isOpen() const { return _open; }
    // The SDL driver in use ("dummy" when silent), empty when nothing opened.
    const std::string& getDriverName() const { return _driver; }

    // Makes sure at least `wanted` mixing channels exist (grows, never shrinks).
    int ensureChannels(int wanted);
    int getChannelCount() const { return _channels; }

private:
    bool tryOpen();

    bool _open = false;
    bool _sdlAudioInit = false;
    std::string _driver;
    int _channels = 0;
};

} // namespace engine
