/*
 * Gives the audio tests a fixed environment, files generated on demand, a real-time wait and a
 * view of the log. Generated files land in a folder that setUpAudioEnvironment puts on the search
 * path, so the name a writer returns can be passed straight to the engine.
 */
#include "AudioTestSupport.h"

#include "support/TestSound.h"

#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace audiotest {

std::string generatedDir()
{
    return std::string(GAME_BINARY_DIR) + "/test-output/audio/";
}

std::string writeBytes(const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(generatedDir());
    std::ofstream out(generatedDir() + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // FileUtils caches lookups, so a name searched for before the file existed could otherwise
    // stay unfound.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

std::string writeTone(const std::string& name, float seconds)
{
    return writeBytes(name, testsound::wavTone(seconds));
}

bool waitUntil(const std::function<bool()>& done, float seconds)
{
    // Counts only the sleeps, not the time spent in done(). With 0.05 s it sleeps five times, then
    // checks once more after the last sleep.
    for (int waited = 0; waited < seconds * 1000; waited += 10) {
        if (done()) {
            return true;
        }
        SDL_Delay(10);
    }
    return done();
}

void setUpAudioEnvironment()
{
    // Tests never make noise, whatever the machine has.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(generatedDir());
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(GAME_SOURCE_DIR) + "/tests/engine/audio/data/", generatedDir()});
    files->purgeCachedEntries();
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, and destruction clears the sink altogether, so
    // captures must not overlap.
    engine::log::setSink([this](const engine::LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { engine::log::setSink(nullptr); }

std::vector<engine::LogLine> LogCapture::errors() const
{
    std::vector<engine::LogLine> out;
    for (const auto& line : _lines) {
        if (line.priority >= engine::LogPriority::Error) {
            out.push_back(line);
        }
    }
    return out;
}

int LogCapture::errorsMentioning(const std::string& text) const
{
    int count = 0;
    for (const auto& line : errors()) {
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        count += line.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace audiotest
