/*
 * Drives the game through frame(), which the wait for the start screen, the tour, the monkey and
 * the plain frame count share, so each of them is measured and pumped alike. run() takes the
 * screenshot and the statistics before it ends the director, because the picture is read from the
 * director's view. A failure after the launch sets the exit code to 1, and no later step clears
 * it.
 */
#include "HeadlessRun.h"

#include "CrashGuard.h"
#include "HostLink.h"
#include "Monkey.h"
#include "SceneTable.h"
#include "ScreenProbe.h"
#include "Screenshot.h"
#include "TourPlayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GL.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "Runner";
constexpr float kFrame = 1.f / 60.f;
constexpr int kDefaultFrames = 60;
// Longest wait for the splash to end and for a screen to come up, in game seconds.
constexpr float kLongestStart = 60.f;
const char* const kLoadingName = "LoadingScene";
} // namespace

// The options are kept by reference, so the caller's object must outlive the run.
HeadlessRun::HeadlessRun(const RunnerOptions& options) : _options(options) {}

bool HeadlessRun::frame()
{
    _stats.beginFrame();
    pumpHost();
    bool running = Director::getInstance()->step(kFrame);
    // Wait for the driver, so the frame's time holds the drawing a software driver does.
    glFinish();
    _stats.endFrame();
    // Moved out and cleared before the call, so it runs once and may set a new callback itself.
    // Coming after endFrame(), its work is not counted in the first frame.
    if (_afterFirstFrame) {
        std::function<void()> callback = std::move(_afterFirstFrame);
        _afterFirstFrame = nullptr;
        callback();
    }
    UserDefault::getInstance()->flushIfDirty();
    CrashGuard::heartbeat();
    return running;
}

bool HeadlessRun::framesUntil(const std::function<bool()>& ready, float seconds)
{
    // The cast drops a fraction; 60 s gives about 3600 frames. A condition that already holds
    // costs no frame, and one that the last frame fulfils is caught after the loop.
    int limit = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < limit; ++i) {
        if (ready()) {
            return true;
        }
        if (!frame()) {
            return false;
        }
    }
    return ready();
}

bool HeadlessRun::startAtScene(std::string& error)
{
    const SceneEntry* entry = findScene(_options.scene);
    if (!framesUntil(isLaunchOver, kLongestStart)) {
        error = "the launch splash did not end";
        return false;
    }
    // The screen has come up once another one (the loading scene) was seen after the enter:
    // a new scene may well sit at the freed address of the old one.
    const Scene* before = probeScreen().scene;
    bool left = false;
    _stats.markRequest();
    entry->enter();
    bool up = framesUntil(
        [before, &left] {
            ScreenState state = probeScreen();
            // Stays true once set: after the old scene, the loading scene and a new scene at the
            // old address, state.scene equals before again, yet left still holds.
            left = left || state.scene != before;
            return left && isSettled(state) && state.sceneName != kLoadingName;
        },
        kLongestStart);
    if (!up) {
        error = "the " + _options.scene + " screen did not come up";
        return false;
    }
    LOGI(kTag, "Runner: started at the %s screen (%s)", entry->name,
         probeScreen().sceneName.c_str());
    return true;
}

int HeadlessRun::run(Application& app, GLView* view, const std::vector<TourStep>* tour)
{
    _stats.markRequest();
    if (!app.launch()) {
        return 1;
    }
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(view);
    }
    int code = 0;
    std::string error;
    // A failed start skips the play but not the screenshot and the statistics, which then show
    // where it stuck.
    if (!_options.scene.empty() && !startAtScene(error)) {
        LOGE(kTag, "Runner: %s", error.c_str());
        code = 1;
    } else {
        code = play(tour);
    }
    if (!_options.screenshot.empty() &&
        !saveFrameAsPng(director->getOpenGLView(), _options.screenshot)) {
        code = 1;
    }
    if (!report()) {
        code = 1;
    }
    UserDefault::getInstance()->flushIfDirty();
    if (!director->isEnded()) {
        director->end();
        director->step(0.f);
    }
    return code;
}

int HeadlessRun::play(const std::vector<TourStep>* tour)
{
    if (_options.monkey) {
        return playMonkey();
    }
    if (tour) {
        TourPlayer player(_options.tour, _options.shots.empty() ? "." : _options.shots,
                          [this] { return frame(); });
        std::string error;
        if (!player.play(*tour, error)) {
            LOGE(kTag, "Runner: %s", error.c_str());
            return 1;
        }
        return 0;
    }
    // Zero or less means 60 frames, one second of game time; a game that ends sooner still gives
    // 0.
    int frames = _options.frames > 0 ? _options.frames : kDefaultFrames;
    for (int i = 0; i < frames && frame(); ++i) {
    }
    return 0;
}

int HeadlessRun::playMonkey()
{
    std::string seed = std::to_string(_options.monkeySeed);
    std::printf("monkey: seed %s, %d events%s%s\n", seed.c_str(), _options.monkeyEvents,
                _options.scene.empty() ? "" : " on the screen ", _options.scene.c_str());
    // The monkey writes its event lines straight to the descriptor, past stdio's buffer, so this
    // line is flushed first to stay ahead of them.
    std::fflush(stdout);
    // Stopped again before the screenshot and the statistics, which play no frame() and so give no
    // heartbeat.
    CrashGuard::startWatchdog();
    Monkey monkey(_options.monkeySeed, [this] { return frame(); });
    Monkey::Result result = monkey.play(_options.monkeyEvents);
    CrashGuard::stopWatchdog();
    if (result.gameEnded) {
        std::printf("monkey: seed %s: the game ended after %d of %d events; it survived\n",
                    seed.c_str(), result.played, _options.monkeyEvents);
    } else {
        std::printf("monkey: seed %s: survived %d events\n", seed.c_str(), result.played);
    }
    std::fflush(stdout);
    return 0;
}

bool HeadlessRun::report()
{
    _stats.finish();
    // The table goes out before the file is tried, so a path that cannot be written still leaves
    // the figures on stdout.
    std::fputs(_stats.table().c_str(), stdout);
    std::fflush(stdout);
    std::string error;
    if (!_options.stats.empty() && !_stats.writeJson(_options.stats, error)) {
        LOGE(kTag, "Runner: %s", error.c_str());
        return false;
    }
    return true;
}
