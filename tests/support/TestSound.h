#pragma once
// Sounds for tests that need a real, playable file: the bytes of a short WAV tone.

#include <string>

namespace testsound {

// A mono 16-bit PCM WAV file at 22050 Hz holding a sine tone `seconds` long.
std::string wavTone(float seconds);

} // namespace testsound
