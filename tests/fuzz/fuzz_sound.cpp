// Feeds arbitrary bytes to the sound cache's effect decoder (WAV, OGG, MP3 as the mixer reads
// them, on the silent dummy device), then pitch-shifts what it decoded as a played effect is.
#include "FuzzSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PitchShift.h"
#include "engine/audio/SoundCache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    // The silent device, open for the whole run as in the game.
    static const bool silent =
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    static engine::AudioDevice device;
    (void)silent;
    if (!device.isOpen()) return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::SoundCache::ChunkPtr chunk = engine::SoundCache::decodeEffect(bytes, error);
    if (chunk) {
        engine::SoundCache::ChunkPtr shifted(engine::PitchShift::resample(*chunk, 1.5f));
    }
    return 0;
}
