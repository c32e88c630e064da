/*
 * Opens the mixer in the constructor, first on SDL's own choice of driver and then on the dummy
 * one, and closes it in the destructor. Both attempts go through tryOpen, which sets the open
 * flags only when every step worked, so a failed device keeps no channels and the destructor has
 * nothing to undo.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* TAG = "audio";
constexpr int FREQUENCY = 44100;
constexpr int CHUNK_SIZE = 1024;
constexpr int INITIAL_CHANNELS = 32;
} // namespace

AudioDevice::AudioDevice()
{
    if (!mixer().loaded) {
        LOGE(TAG, "audio: no mixer library; sounds are only recorded");
        return;
    }
    if (!tryOpen()) {
        // No sound card here: the dummy driver never fails and still advances playback.
        LOGW(TAG, "audio: no sound device (%s); using the silent dummy driver",
             mixer().SDL_GetError());
        // Override: the hint must win over an SDL_AUDIODRIVER naming a driver that failed.
        mixer().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen()) {
            LOGE(TAG, "audio: cannot open even the dummy driver (%s); sounds are only recorded",
                 mixer().SDL_GetError());
            return;
        }
    }
    mixer().Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    ensureChannels(INITIAL_CHANNELS);
    LOGI(TAG, "audio: mixer open on driver \"%s\"", _driver.c_str());
}

AudioDevice::~AudioDevice()
{
    if (_open) {
        // Playback is halted before the mixer closes, and SDL's audio subsystem goes last because
        // the mixer runs on it.
        mixer().Mix_HaltChannel(-1);
        mixer().Mix_HaltMusic();
        mixer().Mix_CloseAudio();
        mixer().Mix_Quit();
    }
    if (_sdlAudioInit) {
        mixer().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioDevice::tryOpen()
{
    if (mixer().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (mixer().Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_SIZE) != 0) {
        // SDL counts subsystem starts, so a failed open gives its own back; the next attempt then
        // starts audio afresh and picks its driver again.
        mixer().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _sdlAudioInit = true;
    _open = true;
    const char* driver = mixer().SDL_GetCurrentAudioDriver();
    // SDL returns null when no driver is current, and a string can't be built from null.
    _driver = driver ? driver : "";
    return true;
}

int AudioDevice::ensureChannels(int wanted)
{
    // Without an open mixer the count stays 0.
    if (_open && wanted > _channels) {
        _channels = mixer().Mix_AllocateChannels(wanted);
    }
    return _channels;
}

} // namespace engine
