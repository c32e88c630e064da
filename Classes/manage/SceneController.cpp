#include "manage/SceneController.h"

#include "scene/HomeScene.h"
#include "scene/LoadingScene.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {
const char* kTag = "SceneController";
const char* kCheckKey = "timeCheckSchedule";
constexpr float kCheckInterval = 0.25f;
constexpr float kFadeSeconds = 0.5f;

bool isTransition(Scene* scene) { return dynamic_cast<TransitionScene*>(scene) != nullptr; }

Scene* fadeWhite(Scene* scene) { return scene ? TransitionFade::create(kFadeSeconds, scene, Color3B::WHITE) : nullptr; }
} // namespace

SceneController* SceneController::getInstance()
{
    static SceneController* instance = new SceneController();
    return instance;
}

SceneController::~SceneController() = default;

int64_t SceneController::clockSeconds() { return Clock::epochMillis() / 1000; }

Scene* SceneController::getLoadingScene(Layer* layer)
{
    LoadingScene* scene = LoadingScene::create();
    if (!scene) {
        LOGE(kTag, "SceneController: the loading scene could not be made");
        return nullptr;
    }
    scene->addLoadingLayer(layer);
    return fadeWhite(scene);
}

void SceneController::replaceLoaing(Layer* layer)
{
    Scene* scene = getLoadingScene(layer);
    if (scene) {
        replaceScene(scene);
    }
}

void SceneController::pushLoaing(Layer* layer)
{
    Scene* scene = getLoadingScene(layer);
    if (scene) {
        pushScene(scene);
    }
}

void SceneController::replaceScene(Scene* scene)
{
    if (!scene) {
        LOGE(kTag, "SceneController::replaceScene: no scene");
        return;
    }
    _minReached = false;
    _adShown = false;
    _adClosed = false;
    _adGivenUp = false;
    _pushedLoading = false;
    Director::getInstance()->replaceScene(scene);
    _startSeconds = clockSeconds();
    startCheck();
}

void SceneController::pushScene(Scene* scene)
{
    if (!scene) {
        LOGE(kTag, "SceneController::pushScene: no scene");
        return;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (isTransition(running) || dynamic_cast<LoadingScene*>(running)) {
        return;
    }
    _minReached = false;
    _adShown = false;
    _adClosed = false;
    _adGivenUp = false;
    _pushedLoading = true;
    Director::getInstance()->pushScene(scene);
    _startSeconds = clockSeconds();
    startCheck();
}

void SceneController::startCheck()
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Scheduling again would restart the interval: a running check is left as it is.
    if (scheduler->isScheduled(kCheckKey, this)) {
        return;
    }
    scheduler->schedule([this](float dt) { timeCheckSchedule(dt); }, this, kCheckInterval, false, kCheckKey);
}

bool SceneController::isChanging() const
{
    return Director::getInstance()->getScheduler()->isScheduled(kCheckKey, this);
}

Scene* SceneController::getNextScene() { return _nextScene ? _nextScene() : nullptr; }

void SceneController::setNextScene(std::function<Scene*()> closure) { _nextScene = std::move(closure); }

void SceneController::timeCheckSchedule(float)
{
    float elapsed = static_cast<float>(clockSeconds() - _startSeconds);
    if (elapsed >= _loadingMinTime) {
        _minReached = true;
    }
    if (elapsed >= _loadingMaxTime && !_adShown) {
        _resLoaded = true;
        _adClosed = true;
    }
    // An advert that came on screen and never reports itself closed would hold the loading
    // scene for ever: past a generous limit the change goes on without it.
    if (_adShown && elapsed >= kAdvertShownLimit) {
        if (!_adGivenUp) {
            LOGW(kTag, "SceneController: the advert has not closed after %.0f s; the change goes on",
                 kAdvertShownLimit);
            _adGivenUp = true;
        }
        _resLoaded = true;
        _adClosed = true;
    }
    checkGotoNext();
}

void SceneController::checkGotoNext()
{
    if (!(_minReached && _adClosed)) {
        return;
    }
    if (!_resLoaded) {
        // The cover has been up long enough: pictures still loading are finished now (their
        // callbacks report them in), rather than holding the change for a slow machine.
        Director::getInstance()->getTextureCache()->waitForAsyncLoads();
    }
    if (!_resLoaded) {
        return;
    }
    // The closed flag is cleared only by a change that happens: one held back by a running
    // transition must still find it set on the next tick (after an advert was on screen
    // nothing else would set it again).
    if (gotoNextScene()) {
        _adClosed = false;
        Director::getInstance()->getScheduler()->unschedule(kCheckKey, this);
    }
}

bool SceneController::gotoNextScene()
{
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (isTransition(running)) {
        return false;
    }
    exitLoading();
    if (auto* loading = dynamic_cast<LoadingScene*>(running)) {
        Scene* next = getNextScene();
        if (next) {
            loading->handOverPictures(next);
            director->replaceScene(next);
        } else if (_pushedLoading) {
            director->popScene();
        } else {
            // Popping the only scene would end the game: a change that leads nowhere goes home.
            LOGW(kTag, "SceneController: the change has no next scene; going to the home scene");
            director->replaceScene(fadeWhite(HomeScene::scene()));
        }
        _nextScene = nullptr;
    } else {
        LOGW(kTag, "当前场景不是LoadingScene类,直接调用popScene弹出");
        if (_pushedLoading) {
            director->popScene();
        } else {
            director->replaceScene(fadeWhite(HomeScene::scene()));
        }
    }
    return true;
}

void SceneController::setCurrentModule(ModuleType module)
{
    _preModule = _currentModule;
    _currentModule = module;
}
