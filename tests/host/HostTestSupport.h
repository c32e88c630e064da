#pragma once
// Shared by the host tests: one JVM for the whole binary (started by HostTestEnvironment),
// a capture of the log lines, frames of game time with the host pumped, and test folders.

#include "engine/base/Log.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace hosttest {

// Collects every log line while alive (one capture at a time).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages() const;
    std::vector<engine::LogLine> lines() const;
    bool contains(const std::string& message) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<engine::LogLine> _lines;
};

// Advances the engine clock by dt and pumps the host, `frames` times.
void pumpFrames(int frames, float dt = 1.f / 60.f);

// A fresh, empty folder under the build tree for this test.
std::string freshFolder(const std::string& name);

// The folders the host was started with.
std::string storageRoot();
std::string assetsRoot();
std::string moreGamesFolder();

// Puts the host back as the environment started it: default modes, no queued events, an
// empty record, every service initialised again.
void resetHost();

} // namespace hosttest
