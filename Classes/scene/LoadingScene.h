#pragma once
// The scene shown during a scene change: it holds the cover layer, loads the next screen's
// pictures once it has faded in, and reports to the scene flow when the resources it was asked
// to load are in. It keeps what it loaded until it goes, so nothing purges the pictures before
// the next screen is built with them, and then hands them to that screen, which keeps them as
// long as it lives (PreloadHold).

#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <string>

class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    virtual void addLoadingLayer(engine::Node* node);
    virtual void loadRes(const std::string& path);
    virtual void loadCallback(engine::Texture2D* texture);
    // The pictures loaded so far go with `next` (a scene or a transition into one).
    void handOverPictures(engine::Scene* next);

protected:
    LoadingScene() = default;

private:
    engine::Vector<engine::Texture2D*> _loaded;
    int _requested = 0;
    int _finished = 0;
};
