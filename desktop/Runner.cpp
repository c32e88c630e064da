#include "Runner.h"

#include "DemoApp.h"
#include "HostLink.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WindowGLView.h"
#include "engine/render/Image.h"

#include <cstdlib>
#include <sys/stat.h>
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

bool saveScreenshot(GLView* view, const std::string& path)
{
    int w = static_cast<int>(view->getFrameSize().width);
    int h = static_cast<int>(view->getFrameSize().height);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    if (!view->readPixels(Rect(0.f, 0.f, float(w), float(h)), pixels.data(), true)) {
        return false;
    }
    Image* image = Image::create();
    if (!image || !image->initWithRawData(pixels.data(), pixels.size(), w, h, 8, false) ||
        !image->saveToFile(path, true)) {
        LOGE(kTag, "Runner: cannot save the screenshot '%s'", path.c_str());
        return false;
    }
    LOGI(kTag, "Runner: screenshot saved to '%s'", path.c_str());
    return true;
}

int runHeadless(Application& app, GLView* view, const RunnerOptions& options)
{
    if (!app.launch()) {
        return 1;
    }
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(view);
    }
    int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames; ++i) {
        pumpHost();
        if (!director->step(kFrame)) {
            break;
        }
        UserDefault::getInstance()->flushIfDirty();
    }
    int code = 0;
    view = director->getOpenGLView();
    if (!options.screenshot.empty()) {
        if (!view || !view->isOpenGLReady()) {
            LOGE(kTag, "Runner: no view to take the screenshot '%s' from",
                 options.screenshot.c_str());
            code = 1;
        } else if (!saveScreenshot(view, options.screenshot)) {
            code = 1;
        }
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

    FileUtils* files = FileUtils::getInstance();
    if (!startHost(files->getDefaultResourceRootPath(), files->getWritablePath())) {
        LOGW(kTag, "Runner: the stand-in host did not start; the game runs without it");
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
    RefPtr<GLView> view(makeView(options, DemoApp::kViewName, headless));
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
        code = runHeadless(*app, view.get(), options);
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
