#include "engine/director/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/action/AnimationCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryRelease.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// The game's design size, used until a view says otherwise.
constexpr float kDefaultDesignWidth = 640.f;
constexpr float kDefaultDesignHeight = 960.f;
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes and caches may still release into it during static destruction.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
{
    MemoryRelease::configure();
    createServices();
    setDefaultProjection();
}

Director::~Director()
{
    destroyServices();
    if (_glView) _glView->release();
}

void Director::createServices()
{
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
    _eventDispatcher = EventDispatcher::create();
    _eventDispatcher->retain();
    _rendererOwner = std::make_unique<Renderer>();
    _renderer = _rendererOwner.get();
    _textureCache = TextureCache::create(_scheduler);
    _textureCache->retain();
}

void Director::destroyServices()
{
    if (_scheduler) _scheduler->unscheduleAll();
    if (_textureCache) _textureCache->release();
    if (_eventDispatcher) _eventDispatcher->release();
    if (_actionManager) _actionManager->release();
    if (_scheduler) _scheduler->release();
    _textureCache = nullptr;
    _eventDispatcher = nullptr;
    _actionManager = nullptr;
    _scheduler = nullptr;
    _renderer = nullptr;
    _rendererOwner.reset();
}

// --- View and sizes -----------------------------------------------------------------------

void Director::setOpenGLView(GLView* view)
{
    if (view == _glView) return;
    if (view) {
        view->retain();
        if (view->getDesignResolutionSize().width <= 0.f || view->getDesignResolutionSize().height <= 0.f) {
            view->setDesignResolutionSize(kDefaultDesignWidth, kDefaultDesignHeight,
                                          ResolutionPolicy::NO_BORDER);
        }
    }
    if (_glView) _glView->release();
    _glView = view;
    setDefaultProjection();
}

Size Director::getWinSize() const
{
    if (_glView) {
        const Size& design = _glView->getDesignResolutionSize();
        if (design.width > 0.f && design.height > 0.f) return design;
    }
    return Size(kDefaultDesignWidth, kDefaultDesignHeight);
}

Size Director::getVisibleSize() const { return _glView ? _glView->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _glView ? _glView->getVisibleOrigin() : Vec2::ZERO; }

void Director::setDefaultProjection()
{
    Size win = getWinSize();
    _projection = Mat4::orthographic(0.f, win.width, 0.f, win.height, -1024.f, 1024.f);
    _projectionSize = win;
    if (_renderer) {
        _renderer->setProjection(_projection);
        if (_glView) {
            _renderer->setViewTransform(_glView->getScaleX(), _glView->getScaleY(),
                                        _glView->getViewPortRect().origin);
            _renderer->setViewTarget(_glView->getFramebuffer(), _glView->getViewPortRect());
        }
    }
}

void Director::updateProjectionIfNeeded()
{
    if (getWinSize() != _projectionSize) setDefaultProjection();
}

// --- Scene stack --------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "Director: runWithScene with a null scene");
    if (!scene) return;
    ENGINE_ASSERT(_runningScene == nullptr && _sceneStack.empty(),
                  "Director: runWithScene while a scene runs; use replaceScene");
    if (_runningScene || !_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "Director: replaceScene with a null scene");
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    RefPtr<Scene> keep(scene);
    _sceneStack.erase(_sceneStack.size() - 1);
    _sceneStack.pushBack(scene);
    _nextScene = scene;
}

void Director::pushScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "Director: pushScene with a null scene");
    if (!scene) return;
    _sendCleanupToScene = false;
    _sceneStack.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene()
{
    ENGINE_ASSERT(!_sceneStack.empty(), "Director: popScene with no scene");
    if (_sceneStack.empty()) return;
    _sceneStack.erase(_sceneStack.size() - 1);
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::popToRootScene()
{
    if (_sceneStack.size() <= 1) return;
    // Scenes between the root and the top are off stage already (pushed over): clean them
    // now; the top one leaves the stage at the next frame like any replaced scene.
    while (_sceneStack.size() > 2) {
        Scene* scene = _sceneStack.at(_sceneStack.size() - 2);
        if (scene != _runningScene) {
            scene->onExit();
            scene->cleanup();
        }
        _sceneStack.erase(_sceneStack.size() - 2);
    }
    _sceneStack.erase(_sceneStack.size() - 1);
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::applyNextScene()
{
    RefPtr<Scene> incoming(_nextScene);
    RefPtr<Scene> outgoing(_runningScene);
    _nextScene = nullptr;
    if (incoming.get() == outgoing.get()) return;
    // The first scene replaces nothing: what was loaded before it is kept for it.
    _sceneChanged = _sceneChanged || outgoing;

    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming.get());
    auto* outgoingTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    // A finished transition has already brought its in-scene on stage.
    bool alreadyEntered = outgoingTransition && outgoingTransition->getInScene() == incoming.get();

    Scene* previous = _runningScene; // its reference is dropped once the swap is done
    // The in-scene's end-of-fade-in hook runs from the finished transition's exit: by then it
    // is the running scene (a screen lock or popup it adds must land on it, not on the fade).
    if (alreadyEntered) {
        _runningScene = incoming.get();
        _runningScene->retain();
    }
    if (incomingTransition) {
        // The transition leads the outgoing scene off stage itself, at its end.
        incomingTransition->setOutScene(outgoing.get(), _sendCleanupToScene);
    } else if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (_sendCleanupToScene) outgoing->cleanup();
    }

    if (!alreadyEntered) {
        _runningScene = incoming.get();
        if (_runningScene) _runningScene->retain();
    }
    if (previous) previous->release();

    if (_runningScene && !alreadyEntered) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::exitAllScenes()
{
    RefPtr<Scene> running(_runningScene);
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    // Stacked scenes under the running one were exited when they were pushed over.
    for (Scene* scene : Vector<Scene*>(_sceneStack)) {
        if (scene == running.get()) continue;
        scene->onExit();
        scene->cleanup();
    }
    _sceneStack.clear();
    _nextScene = nullptr;
    if (_runningScene) _runningScene->release();
    _runningScene = nullptr;
}

// --- Loop ---------------------------------------------------------------------------------

void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() { _animating = true; }

void Director::end() { _purgeRequested = true; }

void Director::purge()
{
    _purgeRequested = false;
    exitAllScenes();
    _ended = true;
    PoolManager::getInstance()->getCurrentPool()->clear();
    GLProgramState::removeUnusedSharedStates();
    LOGI("Director", "Director: ended after %u frames", _totalFrames);
}

bool Director::step(float dt)
{
    if (_ended) return false;
    if (_purgeRequested) {
        purge();
        return false;
    }
    if (!_animating) return true;
    if (dt < 0.f) dt = 0.f;
    _deltaTime = dt;

    _eventDispatcher->dispatchInput(InputQueue::getInstance()->takeAll());
    if (!_paused) {
        _scheduler->update(dt);
    }
    if (_nextScene) {
        applyNextScene();
    }
    drawScene();

    Clock::advance(dt);
    ++_totalFrames;
    PoolManager::getInstance()->getCurrentPool()->clear();
    if (_sceneChanged) {
        // The scene that went is gone by now (a scene's own purge, run while its nodes still
        // hold their pictures, cannot drop them): what no live node uses goes, and its pages
        // go back to the system.
        _sceneChanged = false;
        _textureCache->removeUnusedTextures();
        MemoryRelease::releaseFreePages();
    }
    return true;
}

void Director::drawScene()
{
    // Pure-logic runs have no view: everything but the drawing goes on.
    if (!_glView || !_glView->isOpenGLReady()) return;
    updateProjectionIfNeeded();
    _glView->bindFramebuffer();
    _renderer->setProjection(_projection);
    _renderer->setViewTransform(_glView->getScaleX(), _glView->getScaleY(),
                                _glView->getViewPortRect().origin);
    _renderer->setViewTarget(_glView->getFramebuffer(), _glView->getViewPortRect());
    _renderer->clear(Color4F::BLACK);
    if (_runningScene) {
        _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    }
    _renderer->render();
    _glView->swapBuffers();
}

void Director::reset()
{
    exitAllScenes();
    _scheduler->unscheduleAll();
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    InputQueue::getInstance()->clear();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Cached animations and sprite frames hold textures: they go before the texture cache.
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    _textureCache->removeAllTextures();
    GLProgramState::removeUnusedSharedStates();

    _sendCleanupToScene = false;
    _purgeRequested = false;
    _sceneChanged = false;
    _paused = false;
    _animating = true;
    _ended = false;
    _totalFrames = 0;
    _deltaTime = 0.f;
    setDefaultProjection();
}

} // namespace engine
