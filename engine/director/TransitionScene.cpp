#include "engine/director/TransitionScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
// Frame times are floats: a sum that lands this close to the duration has reached it.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    auto* transition = new TransitionScene();
    return autoreleaseOrDelete(transition, transition->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene) {
        LOGE("Director", "Director: a transition needs an incoming scene");
        return false;
    }
    if (scene == this) {
        LOGE("Director", "Director: a transition cannot lead to itself");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration > 0.f ? duration : 0.f;
    _inScene = scene;
    _inScene->retain();
    return true;
}

TransitionScene::~TransitionScene()
{
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::setOutScene(Scene* scene, bool cleanupOutScene)
{
    if (scene == this || scene == _inScene) scene = nullptr;
    if (scene) scene->retain();
    if (_outScene) _outScene->release();
    _outScene = scene;
    _cleanupOutScene = cleanupOutScene;
}

void TransitionScene::onEnter()
{
    if (_running) return;
    Scene::onEnter();
    if (_eventDispatcher) _eventDispatcher->setEnabled(false);
    _elapsed = 0.0;
    _finished = false;
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    onProgress(0.f);
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (_finished) return;
    _elapsed += dt;
    if (_elapsed + kTimeEpsilon >= _duration) {
        finish();
        return;
    }
    onProgress(static_cast<float>(_elapsed / _duration));
}

void TransitionScene::finish()
{
    if (_finished) return;
    _finished = true;
    onProgress(1.f);
    _inScene->setVisible(true);
    unscheduleUpdate();
    // A transition overtaken by a newer one (it is that one's outgoing scene now) must not
    // pull the stage back to its own scene.
    if (Director::getInstance()->getRunningScene() == this) {
        Director::getInstance()->replaceScene(_inScene);
    }
}

void TransitionScene::onExitTransitionDidStart()
{
    Scene::onExitTransitionDidStart();
    // Another transition takes over from here: this one stops where it is.
    unscheduleUpdate();
}

void TransitionScene::onExit()
{
    if (!_running) return;
    Scene::onExit();
    if (_eventDispatcher) _eventDispatcher->setEnabled(true);
    if (_outScene) {
        _outScene->onExit();
        // Shown again for when it comes back (a pushed-over scene popped later).
        _outScene->setVisible(true);
    }
    if (_finished) {
        _inScene->onEnterTransitionDidFinish();
    } else {
        // Cut short (another scene change or the end): nothing takes the incoming scene on.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
        _inScene->setVisible(true);
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (_outScene && _cleanupOutScene) _outScene->cleanup();
    if (!_finished) _inScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    Scene* below = _inSceneOnTop ? _outScene : _inScene;
    Scene* above = _inSceneOnTop ? _inScene : _outScene;
    if (below) below->visit(renderer, parentTransform, parentFlags);
    if (above) above->visit(renderer, parentTransform, parentFlags);
    // The transition's own children (a fade's colour layer, a screen lock) go on top.
    Scene::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
