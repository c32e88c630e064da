#pragma once
// Shared by the start-up and scene-flow tests: the real delegate launched on the headless app,
// with the stand-in host, and what the player sees of the scene flow.

#include "support/TestApp.h"

#include "AppDelegate.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "scene/LoadingScene.h"

#include <memory>
#include <set>

// The loading cover on stage now, if any (the incoming scene of a transition counts).
inline LoadingScene* loadingCoverOnStage()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) running = transition->getInScene();
    return dynamic_cast<LoadingScene*>(running);
}

// Notes every loading cover that comes on stage while a test steps: one per scene change.
struct LoadingCoverWatch {
    std::set<const void*> covers;
    void note()
    {
        if (LoadingScene* cover = loadingCoverOnStage()) covers.insert(cover);
    }
};

class GameFlowFixture : public AppFixture {
protected:
    bool withHost() const override { return true; }

    void launch()
    {
        _app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(_app->launch());
    }

    // Launch and wait until the home scene has fully faded in.
    void launchToHome()
    {
        launch();
        step(6.0f);
        ASSERT_NE(findNode("HomeScene"), nullptr);
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        _app.reset();
    }

    static bool isLoading(engine::Scene* scene)
    {
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
            scene = transition->getInScene();
        }
        return dynamic_cast<LoadingScene*>(scene) != nullptr;
    }

    // Steps frame by frame until the loading scene gives way; the seconds that took (or -1).
    float secondsUntilLoadingEnds(float limit)
    {
        int frames = 0;
        const int maxFrames = static_cast<int>(limit / kFrame);
        while (frames < maxFrames) {
            stepFrames(1);
            ++frames;
            if (!isLoading(engine::Director::getInstance()->getRunningScene())) {
                return frames * kFrame;
            }
        }
        return -1.f;
    }

    std::unique_ptr<AppDelegate> _app;
};
