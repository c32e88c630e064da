#pragma once
// A fade through a colour: the outgoing scene is covered by the colour over the first half,
// and the incoming scene is uncovered over the second.

#include "engine/director/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override;

    const Color3B& getFadeColor() const { return _fadeColor; }

protected:
    TransitionFade() = default;
    void onProgress(float t) override;

    Color3B _fadeColor = Color3B::BLACK;
    LayerColor* _cover = nullptr;  // a child of the transition
};

} // namespace engine
