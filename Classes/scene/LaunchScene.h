#pragma once
// The first screen of every run: a 49-frame splash on white, then the function it was given.

#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Animate;
class Scene;
} // namespace engine

class LaunchSceneFrames;

class LaunchScene : public engine::Layer {
public:
    static engine::Scene* sceneWithCallBack(std::function<void()> callback);
    static LaunchScene* createWithCallBack(std::function<void()> callback);

    ~LaunchScene() override;
    virtual bool initWithCallBack(std::function<void()> callback);
    void onEnter() override;
    void onExit() override;

    virtual std::function<void()> getEndCallBack() const { return _endCallBack; }
    virtual void setEndCallBack(std::function<void()> callback) { _endCallBack = std::move(callback); }

    void playAnimation();
    // The pictures of the screen that comes next (its preload list) load while the splash plays
    // and are kept until the splash goes, so that screen builds from the cache.
    void preloadNextScreen(const std::string& screen);

protected:
    LaunchScene() = default;

private:
    void finish();

    std::function<void()> _endCallBack;
    engine::Animate* _animate = nullptr;
    // The pictures, streamed while the animation plays; null when the first one is missing.
    std::shared_ptr<LaunchSceneFrames> _frames;
    engine::Vector<engine::Texture2D*> _nextScreenPictures;
};
