// A screen's end-of-fade-in hook runs when its fade has finished: by then the director
// already names it the running scene, so what the hook adds to the running scene (a screen
// lock, a popup) lands on the screen and not on the fade that is about to go.
#include "../scene/SceneTestSupport.h"

#include "engine/director/TransitionFade.h"

using namespace engine;

namespace {

class HookScene : public Scene {
public:
    static HookScene* create()
    {
        auto* scene = new HookScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        runningAtHook = Director::getInstance()->getRunningScene();
        if (runningAtHook) runningAtHook->addChild(Node::create(), 0, "added_by_hook");
    }
    Scene* runningAtHook = nullptr;
};

class FadeInHook : public scenetest::LogicTest {};

TEST_F(FadeInHook, TheScreenIsTheRunningSceneWhenItsFadeInHookRuns)
{
    director()->runWithScene(Scene::create());
    frames(1);
    HookScene* next = HookScene::create();
    director()->replaceScene(TransitionFade::create(0.5f, next, Color3B::WHITE));
    frames(32);
    ASSERT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(next->runningAtHook, next);
    EXPECT_NE(next->getChildByName("added_by_hook"), nullptr);
}

} // namespace
