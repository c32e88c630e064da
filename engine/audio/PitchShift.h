#pragma once
// Pitch for effects: SDL2_mixer plays chunks only at their own rate, so a pitched effect is
// a resampled copy of the decoded chunk (higher pitch: shorter and higher, like a tape).

struct Mix_Chunk;

namespace engine {

class PitchShift {
public:
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.f;

    // True when `pitch` would change nothing audible (within half a percent of 1).
    static bool isUnity(float pitch);
    // A new chunk (free it with Mix_FreeChunk) holding `source` resampled by `pitch` (clamped),
    // for the mixer's open format; null when the format is not 16-bit or nothing is open.
    static Mix_Chunk* resample(const Mix_Chunk& source, float pitch);
};

} // namespace engine
