#include "scene/LoadingScene.h"

#include "util/PreloadHold.h"
#include "manage/SceneController.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

#include <new>

using namespace engine;

LoadingScene* LoadingScene::create()
{
    auto* scene = new (std::nothrow) LoadingScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LoadingScene::init()
{
    if (!Scene::init()) {
        return false;
    }
    SceneController::getInstance()->loadingComplete();
    return true;
}

void LoadingScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    // After the purge, so the last screen's pictures are gone before the next one's come.
    for (const std::string& path : SceneController::getInstance()->takeNextSceneResources()) {
        loadRes(path);
    }
}

void LoadingScene::addLoadingLayer(Node* node)
{
    if (node && !node->getParent()) {
        addChild(node);
    }
}

void LoadingScene::loadRes(const std::string& path)
{
    // Every request holds the gate, also one made after an earlier batch was all in.
    SceneController::getInstance()->resLoading();
    ++_requested;
    retain(); // the completion comes later; the scene must still be there
    Director::getInstance()->getTextureCache()->addImageAsync(path, [this](Texture2D* texture) {
        loadCallback(texture);
        release();
    });
}

void LoadingScene::handOverPictures(Scene* next) { PreloadHold::attach(next, _loaded); }

void LoadingScene::loadCallback(Texture2D* texture)
{
    if (texture) _loaded.pushBack(texture);
    ++_finished;
    if (_finished >= _requested) {
        SceneController::getInstance()->loadingComplete();
    }
}
