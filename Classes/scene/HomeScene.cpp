#include "scene/HomeScene.h"

#include "manage/SceneController.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <new>

using namespace engine;

Scene* HomeScene::scene()
{
    Scene* scene = Scene::create();
    if (HomeScene* layer = HomeScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

HomeScene* HomeScene::create()
{
    auto* layer = new (std::nothrow) HomeScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HomeScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    setName("HomeScene");
    SceneController::getInstance()->setCurrentModule(kModuleHome);
    Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* bg = LayerColor::create(Color4B(250, 220, 230, 255), visible.width, visible.height);
    bg->setName("home_bg");
    addChild(bg);
    Label* title = Label::createWithSystemFont("home", "", 64.f);
    title->setName("home_title");
    title->setTextColor(Color4B(90, 40, 60, 255));
    title->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(title, 1);
    return true;
}
