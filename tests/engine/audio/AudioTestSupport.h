#pragma once
// Shared set-up of the audio tests: the dummy driver, the fixture folder on the search
// path, generated WAV files and a log capture.

#include "engine/base/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace audiotest {

// The folder generated sounds go to (a search path, like the fixture folder).
std::string generatedDir();
// Writes a mono 16-bit WAV tone of the given length under generatedDir(); returns its name.
std::string writeTone(const std::string& name, float seconds);
// Writes arbitrary bytes under generatedDir(); returns its name.
std::string writeBytes(const std::string& name, const std::string& bytes);
// Calls `done` every 10 ms of real time until it is true or `seconds` have passed.
bool waitUntil(const std::function<bool()>& done, float seconds);
// Points the search paths at the fixtures and the generated folder, and the driver at dummy.
void setUpAudioEnvironment();

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<engine::LogLine> errors() const;
    // Error lines that mention `text`.
    int errorsMentioning(const std::string& text) const;

private:
    std::vector<engine::LogLine> _lines;
};

} // namespace audiotest
