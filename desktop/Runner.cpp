#include "Runner.h"

#include "CrashGuard.h"
#include "DemoApp.h"
#include "HeadlessRun.h"
#include "HostLink.h"
#include "SceneTable.h"
#include "ScreenProbe.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WindowGLView.h"

#include <cstdlib>
#include <sys/stat.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {
const char* kTag = "Runner";
// The monkey's wall clock starts at a fixed whole second (2026-01-01 00:00:00 UTC), so the
// game's clock-second checks fall on the same frames in every replay of a seed.
constexpr int64_t kMonkeyEpochMillis = 1767225600000;

bool isDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The view the delegate will find on the director: a window when asked for and possible,
// else headless.
GLView* makeView(const RunnerOptions& options, const std::string& name, bool& headless)
{
    if (!options.headless) {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
            if (GLView* window = WindowGLView::create(name, options.size)) {
                headless = false;
                return window;
            }
        }
        LOGW(kTag, "Runner: no display for a window; running headless");
    }
    headless = true;
    return HeadlessGLView::create(name, options.size);
}

} // namespace

std::string defaultAssetFolder()
{
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) {
        return "";
    }
    std::string exe(buffer, static_cast<size_t>(n));
    std::string bin = exe.substr(0, exe.find_last_of('/'));
    std::string assets = bin.substr(0, bin.find_last_of('/')) + "/assets/";
    return isDirectory(assets) ? assets : "";
}

int runGame(const RunnerOptions& options, const AppFactory& makeGameApp)
{
    if (!options.scene.empty() && !findScene(options.scene)) {
        LOGE(kTag, "Runner: no screen '%s'; the screens are: %s", options.scene.c_str(),
             knownSceneNames().c_str());
        return 2;
    }
    // A tour is read whole before anything starts: a malformed line stops the run at once.
    std::vector<TourStep> tour;
    if (!options.tour.empty()) {
        std::string error;
        if (!loadTour(options.tour, tour, error)) {
            LOGE(kTag, "Runner: %s", error.c_str());
            return 2;
        }
    }

    std::string assets = options.assets.empty() ? defaultAssetFolder() : options.assets;
    if (assets.empty()) {
        LOGW(kTag, "Runner: no asset pack found (build it with ./run assets); files resolve "
                   "from the current folder");
    } else if (!isDirectory(assets)) {
        LOGE(kTag, "Runner: asset folder '%s' does not exist", assets.c_str());
        return 2;
    } else {
        FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    }

    if (options.monkey) {
        // Before the JVM starts, which then passes on the faults that are not its own.
        CrashGuard::install("monkey: seed " + std::to_string(options.monkeySeed));
        Clock::reset(kMonkeyEpochMillis);
        Random::seed(options.monkeySeed);
    }

    const bool headlessOnly = !options.tour.empty() || !options.stats.empty() || options.monkey;
    const bool windowWanted = !options.headless && !headlessOnly &&
                              (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    // Headless, the audio device and the host start once the first frame is drawn: both load
    // libraries, and the loader lets one thread at a time map and bind them, so beside the
    // view's start they would hold up the GL driver's. A window needs SDL's video, which must
    // not start beside the device's open, so there the device opens first.
    FileUtils* files = FileUtils::getInstance();
    if (windowWanted) {
        AudioEngine::openDeviceInBackground();
        startHost(files->getDefaultResourceRootPath(), files->getWritablePath());
        AudioEngine::waitForDevice();
    } else {
        prepareHost(files->getDefaultResourceRootPath(), files->getWritablePath());
    }

    std::unique_ptr<DemoApp> demo;
    Application* app = options.demo || !makeGameApp ? nullptr : makeGameApp();
    if (!app) {
        demo = std::make_unique<DemoApp>();
        app = demo.get();
    }

    // The delegate asks for its context attributes before any view exists.
    app->initGLContextAttrs();
    bool headless = true;
    RunnerOptions viewOptions = options;
    if (headlessOnly && !options.headless) {
        LOGI(kTag, "Runner: tours, statistics and the monkey run headless");
        viewOptions.headless = true;
    }
    RefPtr<GLView> view(makeView(viewOptions, DemoApp::kViewName, headless));
    if (!view) {
        LOGE(kTag, "Runner: no GL context could be made (headless EGL failed too)");
        return 1;
    }
    // The delegate makes its view through GLView::createDefault and gets the one made here
    // under its own name; a delegate that makes none is given it after the launch.
    GLView* shared = view.get();
    GLView::setDefaultFactory([shared](const std::string& name) {
        shared->setViewName(name);
        return shared;
    });

    int code = 0;
    if (headless) {
        HeadlessRun run(options);
        run.setAfterFirstFrame([] {
            AudioEngine::openDeviceInBackground();
            beginHostStart();
        });
        code = run.run(*app, view.get(), options.tour.empty() ? nullptr : &tour);
    } else {
        if (!options.screenshot.empty()) {
            LOGW(kTag, "Runner: --screenshot is for headless runs; ignored");
        }
        int framesDone = -1;
        const int limit = options.frames;
        // --scene: entered once the launch splash is over.
        const SceneEntry* start = options.scene.empty() ? nullptr : findScene(options.scene);
        app->setFrameCallback([&framesDone, limit, &start] {
            pumpHost();
            if (start && isLaunchOver()) {
                start->enter();
                start = nullptr;
            }
            if (limit > 0 && ++framesDone >= limit) {
                Director::getInstance()->end();
            }
        });
        code = app->run();
        app->setFrameCallback(nullptr);
    }
    // A run shorter than the host's start leaves no host thread behind.
    finishHost();
    view->end();
    GLView::setDefaultFactory(nullptr);
    return code;
}
