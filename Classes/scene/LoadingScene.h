#pragma once
// The scene shown during a scene change: it holds the cover layer and reports to the scene
// flow when the resources it was asked to load are in.

#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Texture2D;
}

class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    virtual void addLoadingLayer(engine::Node* node);
    virtual void loadRes(const std::string& path);
    virtual void loadCallback(engine::Texture2D* texture);

protected:
    LoadingScene() = default;

private:
    int _requested = 0;
    int _finished = 0;
    bool _loadingStarted = false;
};
