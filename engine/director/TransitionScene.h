#pragma once
// Scene transitions: a scene that runs between two others for a fixed time, drawing both and
// then handing the stage to the incoming scene. While it runs, the director's running scene
// is the transition itself and touches are off.
//
// Hooks: the incoming scene enters when the transition starts (the outgoing one gets
// onExitTransitionDidStart then); after exactly the duration the outgoing scene exits (and is
// cleaned up when it was replaced), and the incoming scene gets onEnterTransitionDidFinish.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    // Set by the director when the transition starts: the scene it leads off the stage, and
    // whether that scene is cleaned up at the end (replaced) or kept (pushed over).
    void setOutScene(Scene* scene, bool cleanupOutScene);
    // Ends the transition now: the incoming scene becomes the running scene in this frame.
    void finish();

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Progress from 0 to 1, every frame while the transition runs (1 once, at the end).
    virtual void onProgress(float t) {}

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    // Game seconds since the start, summed in double so 30 frames of 1/60 s make 0.5 s.
    double _elapsed = 0.0;
    bool _finished = false;
    bool _cleanupOutScene = true;
    bool _inSceneOnTop = true;
};

} // namespace engine
