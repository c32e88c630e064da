/*
 * Changes a decoded sound's pitch by resampling it into a new chunk, which also changes its
 * length. The result is in the open mixer's format, so a device must be open, and the caller owns
 * it. Null means the sound can't be resampled.
 */
#include "engine/audio/PitchShift.h"

#include "engine/audio/MixerLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool PitchShift::isUnity(float pitch)
{
    // NaN counts as unity, so it never reaches the division in resample through callers that check
    // here first.
    return std::isnan(pitch) || std::fabs(pitch - 1.f) < 0.005f;
}

Mix_Chunk* PitchShift::resample(const Mix_Chunk& source, float pitch)
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Samples are read below as signed 16-bit values, so other output formats are refused.
    if (!mixer().Mix_QuerySpec(&frequency, &format, &channels) || channels <= 0 ||
        format != AUDIO_S16SYS) {
        return nullptr;
    }
    pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    const size_t frameBytes = sizeof(Sint16) * static_cast<size_t>(channels);
    const size_t inFrames = source.alen / frameBytes;
    // At pitch 2, 44100 frames become 22050; at 0.5 they become 88200.
    const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    if (inFrames < 2 || outFrames == 0) {
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(mixer().SDL_malloc(sizeof(Mix_Chunk)));
    auto* out = static_cast<Sint16*>(mixer().SDL_malloc(outFrames * frameBytes));
    if (!chunk || !out) {
        // SDL_free accepts null, so one path covers either allocation failing.
        mixer().SDL_free(chunk);
        mixer().SDL_free(out);
        return nullptr;
    }
    const Sint16* in = reinterpret_cast<const Sint16*>(source.abuf);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between the two nearest source frames.
        double at = static_cast<double>(i) * pitch;
        // At pitch 1.5, output frame 3 reads position 4.5, the average of frames 4 and 5. Both
        // indexes stop at the last frame, so the end never reads past the buffer.
        size_t a = std::min(static_cast<size_t>(at), inFrames - 1);
        size_t b = std::min(a + 1, inFrames - 1);
        double t = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double v = in[a * channels + c] * (1.0 - t) + in[b * channels + c] * t;
            out[i * channels + c] = static_cast<Sint16>(std::lround(v));
        }
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the buffer and the chunk
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(outFrames * frameBytes);
    chunk->volume = source.volume;
    return chunk;
}

} // namespace engine
