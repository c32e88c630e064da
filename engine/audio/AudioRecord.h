#pragma once
// What the audio engine plays right now, as tests and tools read it. The names are the
// ones the caller passed (before search-path resolution).

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct PlayingEffect {
    unsigned int id = 0;
    std::string path;
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    bool paused = false;
};

struct AudioRecord {
    // The loaded track; empty when no music is playing or paused.
    std::string musicPath;
    bool musicLoop = false;
    bool musicPaused = false;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    std::vector<PlayingEffect> effects; // in id order
    // The paths of the effects started since the engine was made, oldest first, however short
    // they were: the last kStartedKept of them.
    static constexpr size_t kStartedKept = 64;
    std::vector<std::string> startedEffects;
};

} // namespace engine
