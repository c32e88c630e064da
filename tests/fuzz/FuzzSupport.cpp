/*
 * Keeps the process-wide state that fuzz targets reuse from one input to the next. The log setup,
 * the scratch folder and the stage each sit in a function-local static, so the first call does the
 * work and later calls return at once. Targets that draw call stage() first and stop if it gives
 * null, since stepFrame() drives the same director that stage() sets up.
 */
#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace fuzz {

namespace {
constexpr float kFrame = 1.f / 60.f;
}

void quietLog()
{
    static const bool quiet = [] {
        // Above every priority, and a sink that keeps nothing.
        engine::log::setStderrThreshold(static_cast<engine::LogPriority>(99));
        engine::log::setSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
}

const std::string& scratchFolder()
{
    // Removed when the process ends (the folder's name lives exactly as long).
    struct Folder {
        std::string path;
        ~Folder() { std::filesystem::remove_all(path); }
    };
    static const Folder folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR counts only as an absolute path: /var/tmp gives /var/tmp/fuzz-XXXXXX, while an
        // unset, empty or relative value falls back to /tmp.
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/fuzz-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) std::abort();
        return Folder{std::string(buffer.data()) + "/"};
    }();
    return folder.path;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = scratchFolder() + name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the caller opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

void usePack()
{
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GAME_PACK_DIR);
}

engine::Scene* stage()
{
    // A null result is kept too: a failed context is not tried again.
    static engine::Scene* scene = [] () -> engine::Scene* {
        engine::HeadlessGLView* view = engine::HeadlessGLView::create("fuzz", engine::Size(640.f, 960.f));
        if (!view) return nullptr;
        view->retain(); // lives as long as the process
        view->makeCurrent();
        view->setDesignResolutionSize(640.f, 960.f, engine::ResolutionPolicy::NO_BORDER);
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(view);
        director->setAnimationInterval(kFrame);
        director->setDefaultProjection();
        engine::Scene* running = engine::Scene::create();
        running->retain();
        director->runWithScene(running);
        director->step(kFrame);
        return running;
    }();
    return scene;
}

void stepFrame() { engine::Director::getInstance()->step(kFrame); }

void drainPool() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }

} // namespace fuzz
