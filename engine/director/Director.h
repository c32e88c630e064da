#pragma once
// The director: the scene stack, the frame loop and the engine's shared services (scheduler,
// action manager, event dispatcher, renderer, texture cache). One frame is `step(dt)`:
// input is dispatched, timers and actions advance, a pending scene change is applied, the
// running scene is drawn, the clock moves on by dt and the autorelease pool is drained.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();

    // The view (GL context and frame). The director retains it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _glView; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // Design size, and the part of it the screen shows (origin and size) under the fit.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Scene stack; each change takes effect at the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director (the loop stops cleanly).
    void popScene();
    void popToRootScene();
    // While a transition runs, the running scene is the transition.
    Scene* getRunningScene() const { return _runningScene; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // Pause: timers and actions stop, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Stop: the frame loop does nothing until started again (as when the app is in background).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Ends the loop at the next frame: scenes are exited and cleaned up.
    void end();
    bool isEnded() const { return _ended; }

    // One frame of dt seconds. Returns false once the director has ended.
    bool step(float dt);
    // Draw without advancing time (the running scene's visit into the view's framebuffer).
    void drawScene();
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // The projection of the design space onto the current render target.
    const Mat4& getProjection() const { return _projection; }
    void setProjection(const Mat4& projection) { _projection = projection; }
    // Recomputes the default projection from the view (after a frame-size change).
    void setDefaultProjection();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    TextureCache* getTextureCache() const { return _textureCache; }

    // Tears everything down (scenes, caches, services) and starts fresh, keeping the view;
    // for tests and for a restart of the app.
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();
    void createServices();
    void destroyServices();
    // Exits and cleans up the running scene, the pending one and every stacked scene.
    void exitAllScenes();
    // The end requested by end() or by popping the last scene.
    void purge();
    // Keeps the projection in step with the design size (the game may change it any time).
    void updateProjectionIfNeeded();

    GLView* _glView = nullptr;
    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Vector<Scene*> _sceneStack;
    bool _sendCleanupToScene = false;
    bool _purgeRequested = false;
    bool _sceneChanged = false;  // a scene went this frame: free pages go back after it

    bool _paused = false;
    bool _animating = true;
    bool _ended = false;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0.f;
    Mat4 _projection;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    TextureCache* _textureCache = nullptr;
    std::unique_ptr<Renderer> _rendererOwner;
    Size _projectionSize;
};

} // namespace engine
