/*
 * Assembles the file in a string: a 44-byte header sized from the sample count, then the samples.
 */
#include "support/TestSound.h"

#include <cmath>
#include <cstdint>

namespace testsound {

std::string wavTone(float seconds)
{
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    // Low byte first, as RIFF requires, whatever the machine's byte order.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) data.push_back(char(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { data.push_back(char(v)); data.push_back(char(v >> 8)); };
    data += "RIFF";
    // Bytes after this field: 0.5 s is 11025 samples, so 36 + 22050 = 22086.
    put32(36 + samples * 2);
    data += "WAVEfmt ";
    put32(16);
    put16(1);           // PCM
    put16(1);           // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    data += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A step of 0.125 radians at 22050 Hz sounds at about 439 Hz.
        put16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.125))));
    }
    return data;
}

} // namespace testsound
