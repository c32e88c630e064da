/*
 * Runs the game's main loop and opens web links for it. After a successful launch, each frame
 * polls the window, calls the frame callback, steps the director, saves changed user defaults and
 * sleeps away what is left of the frame interval. The loop ends with the director or the window,
 * after which the defaults are saved once more and the director is ended if it has not been. The
 * constructor registers the single instance that getInstance returns.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WindowGLView.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>

extern char** environ;

namespace engine {

namespace {
const char* kTag = "Application";
Application* g_instance = nullptr;

// A monotonic clock, so setting the system time neither stretches a frame nor makes its length
// negative.
double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void sleepSeconds(double seconds)
{
    // A frame that overran its interval yields a negative remainder and goes on without sleeping.
    if (seconds <= 0.0) {
        return;
    }
    timespec ts{};
    // Splits into whole seconds and nanoseconds: 1.25 becomes 1 and 250000000. If a signal cuts
    // the sleep short the rest is dropped, and the next frame just starts earlier.
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    nanosleep(&ts, nullptr);
}
} // namespace

Application::Application()
{
    ENGINE_ASSERT(g_instance == nullptr, "only one Application may exist");
    g_instance = this;
}

Application::~Application()
{
    // Clears the pointer only if it is this object's own, so destroying another instance leaves
    // the registered one in place.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

Application* Application::getInstance() { return g_instance; }

bool Application::launch()
{
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        LOGE(kTag, "Application: the launch failed");
        return false;
    }
    return true;
}

int Application::run()
{
    if (!launch()) {
        return 1;
    }
    Director* director = Director::getInstance();
    // Asked for only after the launch, because the delegate may have set its own view there.
    GLView* view = director->getOpenGLView();
    if (!view) {
        // The platform's view, as a delegate that asks for none would get on a phone.
        view = GLView::createDefault("");
        if (!view) {
            LOGE(kTag, "Application: no view could be made; nothing to run");
            return 1;
        }
        director->setOpenGLView(view);
    }
    // Only a window view takes these callbacks; for other views the cast gives null. Both lambdas
    // capture `this`, so they are cleared before run returns at its end.
    if (auto* window = dynamic_cast<WindowGLView*>(view)) {
        window->setLifecycleCallbacks([this] { applicationDidEnterBackground(); },
                                      [this] { applicationWillEnterForeground(); });
    }
    double last = monotonicSeconds();
    while (!director->isEnded() && !view->windowShouldClose()) {
        view->pollEvents();
        if (_frameCallback) {
            _frameCallback();
        }
        // Measured from one frame start to the next, so the sleep counts as elapsed time. After a
        // 2 second stall the step is 0.25, and the other 1.75 seconds are dropped, not caught up
        // later.
        double frameStart = monotonicSeconds();
        // A long stall (a debugger, a minimised window) must not jump the game far ahead.
        double dt = std::min(frameStart - last, 0.25);
        last = frameStart;
        // The director draws and swaps the frame.
        if (!director->step(static_cast<float>(dt))) {
            break;
        }
        UserDefault::getInstance()->flushIfDirty();
        // With an interval of 16.7 ms and 5 ms of work, this sleeps about 11.7 ms.
        sleepSeconds(director->getAnimationInterval() - (monotonicSeconds() - frameStart));
    }
    UserDefault::getInstance()->flushIfDirty();
    // Reached when the window was closed or a step returned false. The step after end() has zero
    // length, so no game time passes in it.
    if (!director->isEnded()) {
        director->end();
        director->step(0.f);
    }
    if (auto* window = dynamic_cast<WindowGLView*>(view)) {
        window->setLifecycleCallbacks(nullptr, nullptr);
    }
    return 0;
}

bool Application::isOpenableURL(const std::string& url)
{
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
    bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    if (!http && !https) {
        return false;
    }
    // Refuses spaces and control characters anywhere in the link. Bytes from 0x80 up pass, since
    // they are compared as unsigned.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= 0x20 || c == 0x7f;
    });
}

bool Application::openURL(const std::string& url)
{
    if (!isOpenableURL(url)) {
        // Control characters would forge log lines; show them as '?'.
        std::string shown = url.substr(0, 200);
        std::replace_if(shown.begin(), shown.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        LOGW(kTag, "Application: openURL refused '%s' (only http and https links open)",
             shown.c_str());
        return false;
    }
    GLView* view = Director::getInstance()->getOpenGLView();
    // Without a window the link counts as accepted although nothing is opened, so headless callers
    // see the same result.
    if (!view || !view->isWindowed()) {
        LOGI(kTag, "Application: openURL %s (headless: not opened)", url.c_str());
        return true;
    }
    LOGI(kTag, "Application: openURL %s", url.c_str());
    // No shell: the link is one argument of xdg-open.
    std::string program = "xdg-open";
    // argv needs writable strings, hence the local copies. The accepted link starts with http, so
    // xdg-open cannot take it for an option.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH, and returns the error number itself instead of setting errno.
    int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        LOGE(kTag, "Application: cannot start xdg-open for %s (error %d)", url.c_str(), error);
        return false;
    }
    // The child must be waited for or it would stay a zombie; a detached thread does that without
    // holding up the frame. The result therefore says only that xdg-open was started, not that the
    // link opened.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace engine
