#include "Runner.h"

#include "DemoApp.h"
#include "HostLink.h"
#include "Screenshot.h"
#include "TourPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WindowGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {
const char* kTag = "Runner";
constexpr float kFrame = 1.f / 60.f;
constexpr int kDefaultHeadlessFrames = 60;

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

// Loads and initialises Mesa's surfaceless EGL display, the slow half of making a headless
// view (the driver and its compiler load), so that it runs on a helper thread beside the JVM's
// start: EGL hands out one display per platform, so the view made later finds it ready.
void warmHeadlessDriver()
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return; // the view says what is missing
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY) eglInitialize(display, &major, &minor);
}

// One headless frame; false once the game has ended.
bool headlessFrame()
{
    pumpHost();
    bool running = Director::getInstance()->step(kFrame);
    UserDefault::getInstance()->flushIfDirty();
    return running;
}

int runHeadless(Application& app, GLView* view, const RunnerOptions& options,
                const std::vector<TourStep>* tour)
{
    if (!app.launch()) {
        return 1;
    }
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(view);
    }
    int code = 0;
    if (tour) {
        TourPlayer player(options.tour, options.shots.empty() ? "." : options.shots,
                          headlessFrame);
        std::string error;
        if (!player.play(*tour, error)) {
            LOGE(kTag, "Runner: %s", error.c_str());
            code = 1;
        }
    } else {
        int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
        for (int i = 0; i < frames && headlessFrame(); ++i) {
        }
    }
    if (!options.screenshot.empty() &&
        !saveFrameAsPng(director->getOpenGLView(), options.screenshot)) {
        code = 1;
    }
    UserDefault::getInstance()->flushIfDirty();
    if (!director->isEnded()) {
        director->end();
        director->step(0.f);
    }
    return code;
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

    // The audio device opens beside the JVM's start instead of inside the launch, before the
    // first frame: a driver that fails and falls back to the silent one alone costs a tenth of
    // a second. Joined before anything else touches SDL (the window) or the audio engine.
    std::thread audio([] { AudioEngine::getInstance(); });
    const bool windowWanted = !options.headless && options.tour.empty() &&
                              (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    std::thread driver;
    if (!windowWanted) driver = std::thread(warmHeadlessDriver);
    FileUtils* files = FileUtils::getInstance();
    if (!startHost(files->getDefaultResourceRootPath(), files->getWritablePath())) {
        LOGW(kTag, "Runner: the stand-in host did not start; the game runs without it");
    }
    audio.join();
    if (driver.joinable()) driver.join();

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
    if (!options.tour.empty() && !options.headless) {
        LOGI(kTag, "Runner: tours play headless");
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
        code = runHeadless(*app, view.get(), options, options.tour.empty() ? nullptr : &tour);
    } else {
        if (!options.screenshot.empty()) {
            LOGW(kTag, "Runner: --screenshot is for headless runs; ignored");
        }
        int framesDone = -1;
        const int limit = options.frames;
        app->setFrameCallback([&framesDone, limit] {
            pumpHost();
            if (limit > 0 && ++framesDone >= limit) {
                Director::getInstance()->end();
            }
        });
        code = app->run();
        app->setFrameCallback(nullptr);
    }
    view->end();
    GLView::setDefaultFactory(nullptr);
    return code;
}
