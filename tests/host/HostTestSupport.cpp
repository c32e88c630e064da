/*
 * Captures log lines, steps game time and resets the host for the tests. A capture installs itself
 * as the engine's single log sink and collects copies under a mutex until it is destroyed. The
 * folder helpers all build on one test root, so the paths resetHost puts into the settings match
 * those the tests compare with.
 */
#include "HostTestSupport.h"

#include "engine/base/Clock.h"
#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"

#include <filesystem>

namespace hosttest {

namespace fs = std::filesystem;

LogCapture::LogCapture()
{
    // The sink keeps a pointer to this object, so the destructor has to remove it.
    engine::log::setSink([this](const engine::LogLine& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture()
{
    engine::log::setSink(nullptr);
}

std::vector<std::string> LogCapture::messages() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> result;
    for (const engine::LogLine& line : _lines) {
        result.push_back(line.message);
    }
    return result;
}

std::vector<engine::LogLine> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(const std::string& message) const
{
    // No lock here: messages() takes the mutex itself, and locking it twice on one thread is
    // undefined behaviour.
    for (const std::string& m : messages()) {
        if (m == message) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

void pumpFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        // Time moves first, so the host is pumped at the new time; 60 default frames add about one
        // second.
        engine::Clock::advance(dt);
        host::pump();
    }
}

static fs::path testRoot()
{
    return fs::path(GAME_BINARY_DIR) / "test-output" / "host";
}

std::string freshFolder(const std::string& name)
{
    fs::path dir = testRoot() / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

std::string storageRoot()
{
    return (testRoot() / "storage").string();
}

std::string assetsRoot()
{
    return (testRoot() / "assets").string();
}

std::string moreGamesFolder()
{
    return (testRoot() / "moregames").string();
}

void resetHost()
{
    host::clearEvents();
    host::resetSettings();
    host::setSetting("storage.root", storageRoot());
    host::setSetting("assets.root", assetsRoot());
    host::setSetting("moregames.folder", moreGamesFolder());
    for (const char* service : {"SystemFunction", "AnalyticsCenterJni", "PermissionJNI", "NewsBlast", "BannerAdsJni",
                                "InterstitialAdsJni", "NativeBannerAdsJni", "MoreGamesJni"}) {
        host::reinitService(service);
    }
    // Comes last to drop whatever the steps above recorded.
    host::clearRecords();
}

} // namespace hosttest
