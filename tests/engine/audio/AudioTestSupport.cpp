#include "AudioTestSupport.h"

#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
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
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

std::string writeTone(const std::string& name, float seconds)
{
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) data.push_back(char(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { data.push_back(char(v)); data.push_back(char(v >> 8)); };
    data += "RIFF";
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
        put16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.125))));
    }
    return writeBytes(name, data);
}

bool waitUntil(const std::function<bool()>& done, float seconds)
{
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
        count += line.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace audiotest
