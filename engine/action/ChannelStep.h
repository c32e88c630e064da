#pragma once
// The colour and opacity actions move a 0..255 channel along a straight line and round it.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// `from` moved by `delta * t`, rounded and kept within 0..255.
inline uint8_t channelStep(uint8_t from, float delta, float t)
{
    const float value = static_cast<float>(from) + delta * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace engine
